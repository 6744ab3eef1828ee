// Numbers for the browser build, printed (not asserted): the download's size, the time from
// loading the page to the first menu frame, and the work per frame of a busy stage in headless
// Chromium beside the native headless game playing the same seeded run.
// usage: node tests/web/measure.mjs [--level N] [--native BUILD_DIR]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { gameState, launch, openPhone, root, serve, waitForState, webDir } from './harness.mjs';

const option = (name, fallback) => {
    const at = process.argv.indexOf(name);
    return at > 0 ? process.argv[at + 1] : fallback;
};
const level = Number(option('--level', '0'));
const nativeBinary = path.join(option('--native', path.join(root, 'out/test')), 'inkblade');
const seed = 7, from = 600, to = 2400;  // frames: the stage is past its start and well into the fight
const mb = (bytes) => (bytes / 1e6).toFixed(2);

let raw = 0, packed = 0;
for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const body = fs.readFileSync(path.join(webDir, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    packed += gz;
    console.log(`${name}: ${mb(body.length)} MB, gzip ${mb(gz)} MB`);
}
console.log(`download: ${mb(raw)} MB, gzip ${mb(packed)} MB`);

const site = await serve();
const browser = await launch();
const firstFrames = [];
for (let i = 0; i < 5; i++) {
    const { context, page } = await openPhone(browser);
    const start = Date.now();
    await page.goto(site.url);
    await waitForState(page, (s) => s.frame >= 1, { timeoutMs: 60000, everyMs: 5 });
    firstFrames.push(Date.now() - start);
    await context.close();
}
console.log(`load to first menu frame: ${firstFrames.join(', ')} ms`);

const { page } = await openPhone(browser, `${site.url}?scene=Main&autoplay&steady&seed=${seed}&level=${level}`);
await waitForState(page, (s) => s.frame >= from, { timeoutMs: 10 * 60000 });
await gameState(page, '', true);
const started = Date.now();
const busy = await waitForState(page, (s) => s.frame >= to, { timeoutMs: 20 * 60000 });
const fps = (busy.workFrames * 1000) / (Date.now() - started);
console.log(`browser, level ${level} frames ${from}-${to}: work ${busy.workMs.toFixed(2)} ms/frame (worst ${busy.workWorstMs.toFixed(1)}), ${fps.toFixed(1)} frames/s`);
await browser.close();
site.server.close();

// The same run natively: the difference of two runs that stop at `from` and at `to`.
const play = (frames) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkblade-measure-'));
    const start = process.hrtime.bigint();
    execFileSync(nativeBinary, ['--headless', '--autoplay', '--scene', 'Main', '--seed', String(seed), '--level', String(level),
                                '--frames', String(frames), '--data-dir', dir, '--config-dir', dir], { stdio: 'ignore' });
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    fs.rmSync(dir, { recursive: true, force: true });
    return ms;
};
if (fs.existsSync(nativeBinary)) {
    const native = (play(to) - play(from)) / (to - from);
    console.log(`native headless, same run: ${native.toFixed(3)} ms/frame (browser/native ${(busy.workMs / native).toFixed(1)}x)`);
}
