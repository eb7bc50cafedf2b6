// The browser page's camera and photo chooser on the create tab, at 360 x 640 with touch: with the
// browser's fake camera allowed, the preview plays the camera; with no camera at all, the tab says
// "No camera found", and "Pick a photo" opens the browser's file chooser, whose photo becomes the
// frozen preview. Keeps a screenshot of each.
//
//   node media.mjs <page folder> [screenshot folder]
//
// HUESET_WEB_LOG=1 prints the page's console as it goes.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const pageFolder = path.resolve(process.argv[2] ?? 'build/web');
const shotFolder = path.resolve(process.argv[3] ?? fs.mkdtempSync(path.join(os.tmpdir(), 'hueset-web-shots-')));
fs.mkdirSync(shotFolder, {recursive: true});

// Where the create tab's controls are at 360 x 640.
const createTab = [315, 612];
const pickAPhoto = [180, 318];
// The photo chosen: one colour, whose grey is far from the empty preview's mid-grey.
const photoColour = [250, 240, 60];

function fail(message) {
    console.error(`media: FAILED: ${message}`);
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
const sleep = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));

// A page of the game in a fresh browser; `camera` gives it the browser's fake camera, allowed.
async function openGame(camera) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hueset-chromium-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-gl=swiftshader'];
    if (camera) {
        args.push('--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream');
    }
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
        if (process.env.HUESET_WEB_LOG) console.log('page: ' + message.text());
        if (/^\S+ (error|critical) /.test(message.text())) {
            errors.push(message.text());
        }
    });
    await page.goto(address);
    await page.waitForFunction(() => window.Module && Module.huesetStarted, {timeout: 30000});
    await sleep(1000);
    const close = async () => {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return {page, errors, close};
}

// The colour at a point of the page's canvas, read from a screenshot.
async function colourAt(page, [x, y]) {
    const shot = await page.screenshot({encoding: 'base64'});
    return page.evaluate(async (data, x, y) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
    }, shot, x, y);
}

const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

try {
    {
        const game = await openGame(true);
        await game.page.touchscreen.tap(...createTab);
        await sleep(3000);
        await game.page.screenshot({path: path.join(shotFolder, 'create-camera.png')});
        const playing = await game.page.evaluate(() => {
            const streams = Object.values(Module.huesetCamera?.streams ?? {});
            return streams.some(s => s.state === 1 && s.video.videoWidth > 0);
        });
        if (!playing) {
            fail('with the fake camera allowed, no camera stream plays');
        }
        if (game.errors.length > 0) {
            fail(`the page with a camera reported errors:\n  ${game.errors.join('\n  ')}`);
        }
        await game.close();
    }
    {
        const game = await openGame(false);
        await game.page.touchscreen.tap(...createTab);
        await sleep(2000);
        await game.page.screenshot({path: path.join(shotFolder, 'create-no-camera.png')});
        const photo = path.join(shotFolder, 'photo.png');
        const png = await game.page.evaluate(colour => {
            const canvas = document.createElement('canvas');
            canvas.width = 320;
            canvas.height = 240;
            const context = canvas.getContext('2d');
            context.fillStyle = `rgb(${colour.join(',')})`;
            context.fillRect(0, 0, 320, 240);
            return canvas.toDataURL('image/png').split(',')[1];
        }, photoColour);
        fs.writeFileSync(photo, Buffer.from(png, 'base64'));
        const [chooser] = await Promise.all([game.page.waitForFileChooser({timeout: 5000}),
                                             game.page.touchscreen.tap(...pickAPhoto)]);
        await chooser.accept([photo]);
        await sleep(2000);
        await game.page.screenshot({path: path.join(shotFolder, 'create-picked.png')});
        const grey = Math.round(0.299 * photoColour[0] + 0.587 * photoColour[1] + 0.114 * photoColour[2]);
        const middle = await colourAt(game.page, [180, 245]);
        if (!near(middle, [grey, grey, grey], 6)) {
            fail(`the picked photo's preview shows ${middle}, not its grey ${grey}`);
        }
        if (game.errors.length > 0) {
            fail(`the page without a camera reported errors:\n  ${game.errors.join('\n  ')}`);
        }
        await game.close();
    }
    if (!process.exitCode) {
        console.log(`media: the camera plays, and a chosen photo becomes the preview; shots in ${shotFolder}`);
    }
} catch (error) {
    fail(error.message);
} finally {
    server.close();
}
