// What the browser checks share: the page served on loopback, a fresh Chromium (Debian's, or
// $CHROMIUM) with a 360 x 640 touch viewport, the game's logged faults collected, and a
// screenshot's pixels.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const sleep = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));

// The game's save file inside the page's file system.
export const saveFile = '/home/web_user/.local/share/hueset/SaveFiles/game.json';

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

// A fresh browser with a profile of its own and one page at 360 x 640 with touch. The game's log
// reaches the console as "time level [Class] message"; its errors go to `errors`, and so does any
// warning whose text `faultyWarning` matches. HUESET_WEB_LOG=1 prints the console as it goes.
// `close` ends the browser and removes its profile.
export async function openBrowser({extraArgs = [], faultyWarning = null} = {}) {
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
    await page.setViewport({width: 360, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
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

// A screenshot's pixels: `at(x, y)` gives [r, g, b]. The shot is also kept at `file` when given.
export async function shotPixels(page, file = null) {
    const shot = await page.screenshot({encoding: 'base64'});
    if (file) {
        fs.writeFileSync(file, Buffer.from(shot, 'base64'));
    }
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
    }, shot);
    const data = Buffer.from(rgba, 'base64');
    const at = (x, y) => {
        const i = (Math.round(y) * width + Math.round(x)) * 4;
        return [data[i], data[i + 1], data[i + 2]];
    };
    return {width, height, at};
}

export const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
