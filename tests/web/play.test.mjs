// The whole round in a phone's browser: the bot plays from the menu through map level 0, the
// save in the browser's storage says so, and it still does after the page is loaded again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gameState, openPhone, saveArtefact, savedRecord, useBrowser, waitForState } from './harness.mjs';

// A seed whose bot clears map level 0 on its first try; `inkblade --headless --autoplay --steady
// --seed 7` plays the same run, frame for frame, to look at it.
const kSeed = 7;
// Steady frames (each 1/60 s) make the run independent of the page's frame rate. The first level
// takes about 10,000 of them; past this the bot is not going to make it.
const kFrameBudget = 24000;
const kMinutes = 60 * 1000;

const shared = useBrowser();

test('the bot plays from the menu through map level 0 and the save keeps it over a reload', { timeout: 25 * kMinutes }, async () => {
    // The stage is drawn at one device pixel per CSS pixel here: at three, a software-rendered
    // Chromium draws a frame in about 40 ms and the round would take four times as long.
    const { page, errors } = await openPhone(shared.browser, `${shared.site.url}?autoplay&steady&seed=${kSeed}`, { deviceScaleFactor: 1 });
    const first = await waitForState(page, (s) => s.frame >= 1, { timeoutMs: 60000, everyMs: 20 });
    assert.equal(first.scene, 'Menu');

    let stageFrom = null, shot = false;
    const end = Date.now() + 20 * kMinutes;
    let state = first, record = {};
    while (Date.now() < end) {
        await page.waitForTimeout(1000);
        state = await gameState(page);
        if (state.scene === 'Main' && stageFrom === null) stageFrom = state.frame;
        // Fifteen seconds into the stage: the first wave is on.
        if (!shot && stageFrom !== null && state.frame >= stageFrom + 900) {
            await page.screenshot({ path: saveArtefact('stage.png') });
            shot = true;
        }
        record = await savedRecord(page);
        if (Number(record.levelMap) >= 1) break;
        assert.ok(state.frame < kFrameBudget, `level 0 not cleared in ${kFrameBudget} frames; ${JSON.stringify(state)}`);
    }
    assert.ok(Number(record.levelMap) >= 1, `level 0 not cleared in time; ${JSON.stringify(state)}`);
    assert.ok(Number(record.gold) > 0, `gold ${record.gold}`);
    assert.ok(shot, 'no stage picture');
    assert.deepEqual(errors, []);

    // The same address without the bot: the record comes back from the browser's storage.
    await page.waitForTimeout(1000);
    await page.goto(shared.site.url);
    await waitForState(page, (s) => s.frame >= 1, { timeoutMs: 60000, everyMs: 20 });
    const kept = await savedRecord(page);
    assert.ok(Number(kept.levelMap) >= 1 && Number(kept.gold) > 0, `after the reload: ${JSON.stringify(kept)}`);
    assert.deepEqual(errors, []);
});
