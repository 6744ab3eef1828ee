// The page itself: the game starts into the menu without an error, frames keep coming, and only
// the few options the address may carry reach the game.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gameState, openPhone, saveArtefact, useBrowser, waitForState } from './harness.mjs';

const shared = useBrowser();

test('the menu starts, frames keep coming and the console stays clean', async () => {
    const { page, errors } = await openPhone(shared.browser, shared.site.url);
    const first = await waitForState(page, (s) => s.frame >= 1, { timeoutMs: 60000, everyMs: 20 });
    assert.equal(first.scene, 'Menu');
    await page.waitForTimeout(2000);
    const later = await gameState(page);
    // Two seconds of animation frames: far more than a stalled or busy-looping page gives.
    assert.ok(later.frame - first.frame >= 30, `frames ${first.frame} then ${later.frame}`);
    await page.screenshot({ path: saveArtefact('menu.png') });
    assert.deepEqual(errors, []);
    await page.context().close();
});

test('only known options of the right shape pass from the address to the game', async () => {
    const { page } = await openPhone(shared.browser, `${shared.site.url}?scene=Main&seed=12&autoplay&level=3&data-dir=/tmp`);
    await waitForState(page, (s) => s.frame >= 1, { timeoutMs: 60000, everyMs: 20 });
    const cases = [
        ['', []],
        ['?autoplay', ['--autoplay']],
        ['?autoplay=1&seed=7', ['--autoplay', '--seed', '7']],
        ['?scene=Main&level=0', ['--scene', 'Main', '--level', '0']],
        ['?seed=4294967295', ['--seed', '4294967295']],
        ['?seed=4294967296', []],                          // beyond 32 bits
        ['?seed=-1&level=1000&autoplay=no', []],           // wrong shapes
        ['?scene=../../etc', []],
        ['?scene=Main%20--data-dir=/tmp', []],
        ['?data-dir=/tmp&config-dir=/tmp&trace=x&record=y&replay=z&screenshot=s&dump-save=f', []],
        ['?--headless&frames=1', []],
        ['?seed=1&seed=2', ['--seed', '1']],               // the first of a repeated name
        ['?__proto__=1&toString=x&constructor', []],
    ];
    for (const [search, expected] of cases)
        assert.deepEqual(await page.evaluate((s) => Module.optionsFromAddress(s), search), expected, search);
    assert.deepEqual(await page.evaluate(() => Module.arguments), ['--scene', 'Main', '--seed', '12', '--autoplay', '--level', '3']);
    await page.context().close();
});
