// What the browser checks share: the page served on loopback, a fresh Chromium (Debian's, or
// $CHROMIUM) with a phone's touch viewport (360 x 640) or a desktop window, the game's logged faults collected, and a
// screenshot's pixels.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const sleep = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));

// The game's data folder and save file inside the page's file system.
export const dataFolder = '/home/web_user/.local/share/hueset';
export const saveFile = `${dataFolder}/SaveFiles/game.json`;

// The page folder and screenshot folder from the command line: `<page folder> [screenshot folder]`.
export function folders() {
    const pageFolder = path.resolve(process.argv[2] ?? 'build/web');
    const shotFolder = path.resolve(process.argv[3] ?? fs.mkdtempSync(path.join(os.tmpdir(), 'hueset-web-shots-')));
    fs.mkdirSync(shotFolder, {recursive: true});
    return {pageFolder, shotFolder};
}

// Serves the files of `pageFolder` (by name only) on a free loopback port; `address` is the page.
export async function servePage(pageFolder) {
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                   '.data': 'application/octet-stream'};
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
    return {address: `http://127.0.0.1:${server.address().port}/hueset.html`, close: () => server.close()};
}

// A phone's screen: what the checks open unless they ask for another.
export const phoneViewport = {width: 360, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 1};
// A desktop browser's window, with a mouse.
export const desktopViewport = {width: 1280, height: 800, hasTouch: false, isMobile: false, deviceScaleFactor: 1};

// A fresh browser with a profile of its own and one page at `viewport` (a phone's). The game's log
// reaches the console as "time level [Class] message"; its errors go to `errors`, and so does any
// warning whose text `faultyWarning` matches. HUESET_WEB_LOG=1 prints the console as it goes.
// `close` ends the browser and removes its profile.
export async function openBrowser({extraArgs = [], faultyWarning = null, viewport = phoneViewport} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hueset-chromium-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
                  '--use-gl=swiftshader', ...extraArgs];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
                                            headless: true, userDataDir: profile, args});
    const page = await browser.newPage();
    await page.setViewport(viewport);
    // Times every animation frame's callbacks while framesPerSecond counts, and counts the frames
    // drawn: the game clears the canvas once for each frame it draws, and leaves a frame that would
    // only repeat the last one undrawn.
    await page.evaluateOnNewDocument(() => {
        const clear = WebGL2RenderingContext.prototype.clear;
        window.huesetClears = 0;
        WebGL2RenderingContext.prototype.clear = function(mask) {
            window.huesetClears += 1;
            return clear.call(this, mask);
        };
        const request = window.requestAnimationFrame.bind(window);
        window.huesetFrameTimes = null;
        window.requestAnimationFrame = callback => request(now => {
            const start = performance.now();
            try {
                callback(now);
            } finally {
                window.huesetFrameTimes?.push(performance.now() - start);
            }
        });
    });
    const errors = [];
    page.on('pageerror', error => errors.push(String(error.message ?? error)));
    page.on('console', message => {
        const text = message.text();
        if (process.env.HUESET_WEB_LOG) {
            console.log('page: ' + text);
        }
        const warning = /^\S+ warning /.test(text);
        if (/^\S+ (error|critical) /.test(text) || (warning && faultyWarning?.test(text))) {
            errors.push(text);
        }
    });
    const close = async () => {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {browser, page, errors, close};
}

// Waits for the game's first frame (and half a second more); returns its time after navigation.
export async function started(page) {
    await page.waitForFunction(() => window.Module && Module.huesetStarted, {timeout: 30000});
    await sleep(500);
    return page.evaluate(() => Module.huesetStarted);
}

// The page's animation frames a second over `milliseconds` (`perSecond`; the game runs one per
// animation frame, so a frame slower than the display's lowers the count), how many of them a
// second the game drew (`drawnPerSecond`; a still screen is not drawn again), and how long the
// game's frames kept the page's thread busy: `busyMedian` and `busyWorst` in milliseconds, the
// time the game itself takes for a frame, apart from the browser drawing what it asked for.
export async function framesPerSecond(page, milliseconds = 2000) {
    return page.evaluate(milliseconds => new Promise(resolve => {
        let frames = 0;
        let start = null;
        let clears = 0;
        window.huesetFrameTimes = [];
        const step = now => {
            if (start === null) {
                start = now;
                clears = window.huesetClears;
            }
            if (now - start < milliseconds) {
                frames += 1;
                requestAnimationFrame(step);
                return;
            }
            const times = window.huesetFrameTimes.sort((a, b) => a - b);
            window.huesetFrameTimes = null;
            const seconds = (now - start) / 1000;
            resolve({perSecond: frames / seconds, drawnPerSecond: (window.huesetClears - clears) / seconds,
                     busyMedian: times[times.length >> 1] ?? 0, busyWorst: times[times.length - 1] ?? 0});
        };
        requestAnimationFrame(step);
    }), milliseconds);
}

// Gives the player of `page` (a started game) the pictures they created: `pictures` maps an id to
// the text of its picture file, which goes into the data folder's CustomPictures as "<id>.csv", and
// the save gets a fresh record for each, as the game writes one when a picture is created. The page
// is hidden first (another tab in front), which saves the game and stops its frames; the files are
// written and kept in the browser's database, and the page is reloaded while still hidden, so the
// game cannot write its older save over them. Returns when the reloaded game is on screen again.
export async function seedCreatedPictures(browser, page, pictures) {
    const otherTab = await browser.newPage();
    await otherTab.bringToFront();
    const saved = () => page.evaluate(file => {
        try {
            return Module.FS.analyzePath(file).exists && !Module.huesetStorage.running;
        } catch (error) {
            return false;
        }
    }, saveFile);
    for (let waited = 0; !(await saved()); waited += 250) {
        if (waited > 5000) {
            throw new Error('hiding the page wrote no save to add the created pictures to');
        }
        await sleep(250);
    }
    const error = await page.evaluate(async (folder, file, pictures) => {
        const record = JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
        record.picture_infos ??= [];
        Module.FS.mkdirTree(`${folder}/CustomPictures`);
        for (const [id, text] of Object.entries(pictures)) {
            Module.FS.writeFile(`${folder}/CustomPictures/${id}.csv`, text);
            record.picture_infos.push({has_progress: false, id, completed: false, unlocked: true});
        }
        Module.FS.writeFile(file, JSON.stringify(record));
        return new Promise(resolve => Module.FS.syncfs(false, error => resolve(error ? String(error) : null)));
    }, dataFolder, saveFile, pictures);
    if (error) {
        throw new Error(`the created pictures could not be kept in the browser's database: ${error}`);
    }
    await page.reload();
    await otherTab.close();
    await page.bringToFront();
    await started(page);
}

// The text of a picture file of `width` x `height` cells: `colourAt(x, y)` gives each cell's colour
// number (-1 for a blank cell) into `colours`, a list of [r, g, b] from 0 to 1.
export function pictureFileText(id, width, height, colours, colourAt) {
    const rows = Array.from({length: height}, (_, y) =>
        Array.from({length: width}, (_, x) => colourAt(x, y)).join(','));
    return ['1', id, 'False,0', 'False,0', `${width},${height}`, ...rows,
            ...colours.map(colour => colour.join(','))].join('\n') + '\n';
}

// A screenshot's pixels: `at(x, y)` gives [r, g, b]. The shot is also kept at `file` when given.
export async function shotPixels(page, file = null) {
    const shot = await page.screenshot({encoding: 'base64'});
    if (file) {
        fs.writeFileSync(file, Buffer.from(shot, 'base64'));
    }
    return pngPixels(page, shot);
}

// The pixels of a PNG (its bytes in base64), decoded by the page's browser: `at(x, y)` gives
// [r, g, b].
export async function pngPixels(page, base64) {
    const {width, height, rgba} = await page.evaluate(async data => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        let binary = '';
        for (let i = 0; i < pixels.length; i += 0x8000) {
            binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
        }
        return {width: image.width, height: image.height, rgba: btoa(binary)};
    }, base64);
    const data = Buffer.from(rgba, 'base64');
    const at = (x, y) => {
        const i = (Math.round(y) * width + Math.round(x)) * 4;
        return [data[i], data[i + 1], data[i + 2]];
    };
    return {width, height, at};
}

export const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
