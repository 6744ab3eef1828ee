// Before any test: the pinned Playwright must drive the Chromium on this machine. One line
// when it cannot, rather than the same failure in every test.
import { launch } from './harness.mjs';

try {
    const browser = await launch();
    await browser.close();
} catch (error) {
    console.error(`web tests: ${error.message}`);
    process.exit(1);
}
