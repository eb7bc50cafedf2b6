// The browser page keeps a player's painting across a reload: it opens at 360 x 640 with touch,
// taps into a picture, paints cells, hides the page (which saves the game, and the save goes on to
// the browser's database), reloads, and finds the same progress in the saved file (read through the
// page's file system) and on the My works screen. Prints the time to the first frame, and the frames
// a second on the home screen after the reload (animation frames counted over two seconds; the game
// draws one per animation frame, so a slow frame lowers the count). That is measured last so that
// the painting's timing before the hide stays as it is.
//
//   node progress-kept.mjs <page folder> [screenshot folder]
//
// The page folder is the web build's output (hueset.html and its files). Chromium is Debian's.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const pageFolder = path.resolve(process.argv[2] ?? 'build/web');
const shotFolder = path.resolve(process.argv[3] ?? fs.mkdtempSync(path.join(os.tmpdir(), 'hueset-web-shots-')));
fs.mkdirSync(shotFolder, {recursive: true});
const saveFile = '/home/web_user/.local/share/hueset/SaveFiles/game.json';
const pictureId = 'red_apple';

// Where the home screen's controls are at 360 x 640 (the layout the small-window checks pin).
const featuredCategory = [180, 103];
const appleCard = [180, 150];
const cells = [[100, 300], [150, 300], [200, 300], [250, 300], [100, 350], [150, 350]];
const myWorksTab = [240, 612];

function fail(message) {
    console.error(`progress-kept: FAILED: ${message}`);
    process.exitCode = 1;
}

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(pageFolder, name);
    if (!name || !fs.existsSync(file)) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(name)] ?? 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/hueset.html`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hueset-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-gl=swiftshader'];
if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
}
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true,
                                        userDataDir: profile, args});
const sleep = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));
try {
    const page = await browser.newPage();
    await page.setViewport({width: 360, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
    const errors = [];
    page.on('pageerror', error => errors.push(String(error.message ?? error)));
    // The game's log reaches the console as "time level [Class] message"; errors count as faults,
    // and so does a font that is not there (its text, the icons say, would be drawn as boxes).
    page.on('console', message => {
        if (/^\S+ (error|critical) /.test(message.text()) || /^\S+ warning \[FontLibrary\]/.test(message.text())) {
            errors.push(message.text());
        }
    });
    const tap = ([x, y]) => page.touchscreen.tap(x, y);
    const started = async () => {
        await page.waitForFunction(() => window.Module && Module.huesetStarted, {timeout: 30000});
        await sleep(500);
        return page.evaluate(() => Module.huesetStarted);
    };
    const framesPerSecond = () => page.evaluate(() => new Promise(resolve => {
        let frames = 0;
        let start = null;
        const step = now => {
            start ??= now;
            if (now - start < 2000) {
                frames += 1;
                requestAnimationFrame(step);
            } else {
                resolve(frames * 1000 / (now - start));
            }
        };
        requestAnimationFrame(step);
    }));
    const savedRecord = () => page.evaluate((file, id) => {
        try {
            const record = JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
            return (record.picture_infos ?? []).find(info => info.id === id) ?? null;
        } catch (error) {
            return null;
        }
    }, saveFile, pictureId);

    await page.goto(address);
    const firstLoad = await started();
    console.log(`progress-kept: first frame ${Math.round(firstLoad)} ms after navigation (empty profile)`);
    await page.screenshot({path: path.join(shotFolder, 'home.png')});

    await tap(featuredCategory);
    await sleep(1500);
    await tap(appleCard);
    await sleep(2500);
    for (const cell of cells) {
        await tap(cell);
        await sleep(150);
    }
    await page.screenshot({path: path.join(shotFolder, 'painted.png')});

    // Hiding the page (another tab in front) pauses the game, which saves at once: a hidden page
    // gets no frames, so nothing later would. The timed save (every ten seconds) has not come yet.
    const unsaved = await savedRecord();
    const otherTab = await browser.newPage();
    await otherTab.bringToFront();
    let before = null;
    for (let waited = 0; waited < 3000 && !before?.has_progress; waited += 250) {
        await sleep(250);
        before = await savedRecord();
    }
    if (!before?.has_progress) {
        throw new Error(`hiding the page saved no progress of ${pictureId}`);
    }
    if (unsaved?.has_progress) {
        console.log('progress-kept: the timed save came before the page was hidden; the pause was not the first save');
    }
    // Timers of a hidden page run at most once a second; the sync to the database is one of them.
    await sleep(2000);
    await otherTab.close();
    await page.bringToFront();

    await page.reload();
    const reload = await started();
    console.log(`progress-kept: first frame ${Math.round(reload)} ms after the reload`);
    const after = await savedRecord();
    if (!after?.has_progress) {
        fail(`after the reload the saved file has no progress of ${pictureId}`);
    } else if (JSON.stringify(after.progress) !== JSON.stringify(before.progress) ||
               JSON.stringify(after.colors_left) !== JSON.stringify(before.colors_left)) {
        fail('after the reload the saved progress differs from what was saved before it');
    }
    console.log(`progress-kept: ${(await framesPerSecond()).toFixed(1)} frames a second on the home screen`);
    await tap(myWorksTab);
    await sleep(1500);
    await page.screenshot({path: path.join(shotFolder, 'my-works-after-reload.png')});
    if (errors.length > 0) {
        fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    }
    if (!process.exitCode) {
        console.log(`progress-kept: ${pictureId} kept its progress across the reload; shots in ${shotFolder}`);
    }
} catch (error) {
    fail(error.message);
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
}
