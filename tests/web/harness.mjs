// What the browser tests share: a static server for out/web on the loopback address, Debian's
// Chromium driven by the pinned Playwright (checked against each other first), a phone-sized
// touch page, and the page's test hook.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const webDir = process.env.INKBLADE_WEB_DIR || path.join(root, 'out/web');
// Pictures the CI keeps: out/web-test/ beside the build.
export const artefactDir = path.join(root, 'out/web-test');
const chromiumPath = process.env.INKBLADE_CHROMIUM || '/usr/bin/chromium';

// A landscape phone: 844×390 CSS pixels at three device pixels each, touch only.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

export async function serve() {
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname;
        const file = path.join(webDir, name === '/' ? 'index.html' : path.normalize(name));
        if (!file.startsWith(webDir + path.sep)) { response.writeHead(404); response.end(); return; }
        fs.readFile(file, (error, body) => {
            if (error) { response.writeHead(404); response.end(); return; }
            response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
            response.end(body);
        });
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// The Chromium version Playwright was made for; an older one lacks protocol parts it speaks.
const playwrightDir = path.join(here, 'node_modules/playwright-core');
const readPlaywright = (file) => JSON.parse(fs.readFileSync(path.join(playwrightDir, file), 'utf8'));

function pinnedChromiumMajor() {
    const { browsers } = readPlaywright('browsers.json');
    return Number(browsers.find((b) => b.name === 'chromium').browserVersion.split('.')[0]);
}

export async function launch() {
    const { version } = readPlaywright('package.json');
    let browser;
    try {
        browser = await chromium.launch({
            executablePath: chromiumPath,
            args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
        });
    } catch (error) {
        throw new Error(`Playwright ${version} cannot start ${chromiumPath}: ${String(error.message).split('\n')[0]}`);
    }
    const major = Number(browser.version().split('.')[0]);
    if (!(major >= pinnedChromiumMajor())) {
        await browser.close();
        throw new Error(`Playwright ${version} drives Chromium ${pinnedChromiumMajor()} or later; ${chromiumPath} is ${browser.version()}`);
    }
    return browser;
}

// The server and the browser around one test file: the fields fill in before its tests run,
// then `setUp(shared)` (the file's own preparation, if any).
export function useBrowser(setUp = async () => {}) {
    const shared = { site: null, browser: null };
    before(async () => {
        shared.site = await serve();
        shared.browser = await launch();
        await setUp(shared);
    });
    after(async () => {
        await shared.browser?.close();
        shared.site?.server.close();
    });
    return shared;
}

// A fresh phone page (its own storage) that records console errors and page errors.
export async function openPhone(browser, url, overrides = {}) {
    const context = await browser.newContext({ ...phone, ...overrides });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(`${message.text()} (${message.location().url})`);
    });
    page.on('pageerror', (error) => errors.push(error.message));
    if (url) await page.goto(url);
    return { context, page, errors };
}

// The run as the test hook sees it; {} until the game has started.
export async function gameState(page, objectName = '', resetWork = false) {
    return page.evaluate(([name, reset]) => {
        if (!window.Module || !Module.calledRun || !Module._inkblade_state) return {};
        return JSON.parse(Module.ccall('inkblade_state', 'string', ['string', 'number'], [name, reset ? 1 : 0]));
    }, [objectName, resetWork]);
}

// The save file's record as {name: value} (the first of a repeated name), or {error}.
export async function savedRecord(page) {
    const { dataDir } = await gameState(page);
    const answer = await page.evaluate((file) => JSON.parse(Module.ccall('inkblade_save', 'string', ['string'], [file])),
                                       `${dataDir}/kzyumy0u`);
    if (answer.error) return { error: answer.error };
    const record = {};
    for (const line of answer.record) {
        const at = line.indexOf('=');
        const name = line.slice(0, at);
        if (!(name in record)) record[name] = line.slice(at + 1);
    }
    return record;
}

// Waits until `test(state)` holds, polling the hook; the last state on timeout.
export async function waitForState(page, test, { objectName = '', timeoutMs = 30000, everyMs = 100 } = {}) {
    const end = Date.now() + timeoutMs;
    let state = {};
    while (Date.now() < end) {
        state = await gameState(page, objectName);
        if (test(state)) return state;
        await page.waitForTimeout(everyMs);
    }
    throw new Error(`timed out after ${timeoutMs} ms; last state ${JSON.stringify(state)}`);
}

// A UI object's centre in the page's CSS pixels, from its place in the canvas's drawable.
export async function onPage(page, objectState) {
    const box = await page.locator('#canvas').boundingBox();
    const [x, y] = objectState.screen;
    const [w, h] = objectState.pixels;
    return { x: box.x + (x / w) * box.width, y: box.y + (y / h) * box.height };
}

export function saveArtefact(name) {
    fs.mkdirSync(artefactDir, { recursive: true });
    return path.join(artefactDir, name);
}
