// The on-screen controls in a phone's browser: a finger held on the stick and dragged right
// walks the fighter right, and a tap on the attack button swings the sword.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gameState, onPage, openPhone, useBrowser, waitForState } from './harness.mjs';

let phonePage;

useBrowser(async ({ site, browser }) => {
    phonePage = await openPhone(browser, `${site.url}?scene=Main&seed=7`);
    // The fighter has landed and stands still on the stage.
    await waitForState(phonePage.page, (s) => s.object?.state === 'Idle' && s.frame > 30, { objectName: 'Player', timeoutMs: 60000 });
});

test('a finger held on the stick and dragged right walks the fighter right', async () => {
    const { page } = phonePage;
    const cdp = await page.context().newCDPSession(page);
    const stick = await onPage(page, (await gameState(page, 'Stick')).object);
    const startX = (await gameState(page, 'Player')).object.position[0];
    const finger = (x) => ({ touchPoints: [{ x, y: stick.y, id: 1, radiusX: 6, radiusY: 6, force: 1 }] });

    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...finger(stick.x) });
    for (let dx = 8; dx <= 48; dx += 8) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', ...finger(stick.x + dx) });
        await page.waitForTimeout(30);
    }
    // Held: the fighter keeps running while the finger stays down.
    const running = await waitForState(page, (s) => s.object?.state === 'Run', { objectName: 'Player', timeoutMs: 5000 });
    await waitForState(page, (s) => s.frame >= running.frame + 30, { timeoutMs: 10000 });
    const heldX = (await gameState(page, 'Player')).object.position[0];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

    assert.ok(heldX > startX + 1, `the fighter went from x=${startX} to x=${heldX}`);
    // Lifted: the stick lets go and the fighter stops.
    await waitForState(page, (s) => s.object?.state === 'Idle', { objectName: 'Player', timeoutMs: 5000 });
});

test('a tap on the attack button swings the sword', async () => {
    const { page, errors } = phonePage;
    const attack = await onPage(page, (await gameState(page, 'Attack')).object);
    await page.touchscreen.tap(attack.x, attack.y);
    await waitForState(page, (s) => /^Attack/.test(s.object?.state ?? ''), { objectName: 'Player', timeoutMs: 5000, everyMs: 16 });
    assert.deepEqual(errors, []);
});

test('a second finger taps attack while the first holds the stick, and both act', async () => {
    const { page, errors } = phonePage;
    const cdp = await page.context().newCDPSession(page);
    const stick = await onPage(page, (await gameState(page, 'Stick')).object);
    const attack = await onPage(page, (await gameState(page, 'Attack')).object);
    // A touchStart presses the points it adds to those down, a touchEnd lifts the ones it names.
    const held = (x) => ({ x, y: stick.y, id: 1, radiusX: 6, radiusY: 6, force: 1 });
    const tapping = { x: attack.x, y: attack.y, id: 2, radiusX: 6, radiusY: 6, force: 1 };

    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held(stick.x)] });
    for (let dx = 8; dx <= 48; dx += 8) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [held(stick.x + dx)] });
        await page.waitForTimeout(30);
    }
    await waitForState(page, (s) => s.object?.state === 'Run', { objectName: 'Player', timeoutMs: 5000 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held(stick.x + 48), tapping] });
    await page.waitForTimeout(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [tapping] });
    const swinging = await waitForState(page, (s) => /^Attack/.test(s.object?.state ?? ''),
                                        { objectName: 'Player', timeoutMs: 5000, everyMs: 16 });
    // The stick is still held: after the swing the fighter runs on to the right.
    const after = await waitForState(page, (s) => s.object?.state === 'Run' && s.object.position[0] > swinging.object.position[0] + 1,
                                     { objectName: 'Player', timeoutMs: 8000 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.ok(after.object.position[0] > swinging.object.position[0]);
    await waitForState(page, (s) => s.object?.state === 'Idle', { objectName: 'Player', timeoutMs: 5000 });
    assert.deepEqual(errors, []);
});
