// A finished picture leaves the browser page as a player expects, at 360 x 640 with touch: the
// player's one-cell picture (made for the check, kept in the page's database as a created picture)
// is painted, and on the finished popup "Share" hands a PNG of it to the browser's sharing sheet,
// or downloads it where the browser has none; "Save" downloads the PNG, "Save replay" a GIF, and
// "Print sheet" says that this version has none and downloads nothing. The downloads are checked
// as files: name, kind, size and colour. Headless Chromium on Linux has no sharing sheet, so the
// check gives the page one that keeps what it is handed; the download is the browser's own.
//
//   node sharing.mjs <page folder> [screenshot folder]
import fs from 'node:fs';
import path from 'node:path';
import {folders, near, openBrowser, pictureFileText, pngPixels, seedCreatedPictures, servePage, sleep, started}
    from './page-harness.mjs';

const {pageFolder, shotFolder} = folders();
const pictureId = 'custom_1';
const red = [0.9, 0.2, 0.1];
const redPixel = [230, 51, 26];

// Where the controls are at 360 x 640: the first card of My works, the picture's one cell in the
// middle of the picture area, and the finished popup's row of buttons.
const myWorksTab = [240, 612];
const firstCard = [76, 165];
const onlyCell = [180, 279];
const shareButton = [92, 441];
const saveButton = [150, 441];
const replayButton = [208, 441];
const printButton = [266, 441];
// "<title> YYYY-MM-DD HH.MM.SS.<extension>"
const datedName = (title, extension) =>
    new RegExp(`^${title} \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.${extension}$`);
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

function fail(message) {
    console.error(`sharing: FAILED: ${message}`);
    process.exitCode = 1;
}

// A PNG's width and height from its header; null when the bytes are no PNG.
function pngSize(bytes) {
    if (bytes.length < 24 || !pngSignature.every((b, i) => bytes[i] === b)) {
        return null;
    }
    const view = Buffer.from(bytes);
    return [view.readUInt32BE(16), view.readUInt32BE(20)];
}

const server = await servePage(pageFolder);
const game = await openBrowser();
const {browser, page, errors} = game;
const downloads = fs.mkdtempSync(path.join(shotFolder, 'downloads-'));
try {
    const tap = async ([x, y], settle = 1000) => {
        await page.touchscreen.tap(x, y);
        await sleep(settle);
    };
    // A sharing sheet for a browser without one: it keeps the files it is handed, unless the page
    // says there is none (`huesetNoSharingSheet`), as on most desktop browsers.
    await page.evaluateOnNewDocument(() => {
        window.huesetShared = [];
        navigator.canShare = data =>
            !window.huesetNoSharingSheet && Array.isArray(data?.files) && data.files.length > 0;
        navigator.share = async data => {
            for (const file of data.files) {
                const bytes = Array.from(new Uint8Array(await file.arrayBuffer()));
                window.huesetShared.push({name: file.name, type: file.type, bytes});
            }
        };
    });
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
    const finished = new Map();
    const names = new Map();
    cdp.on('Browser.downloadWillBegin', event => names.set(event.guid, event.suggestedFilename));
    cdp.on('Browser.downloadProgress', event => {
        if (event.state === 'completed') {
            finished.set(event.guid, names.get(event.guid));
        }
    });
    // The files downloaded since the last call, each as {name, bytes}, waiting up to `wait` ms.
    let taken = 0;
    const newDownloads = async (wait = 5000) => {
        for (let waited = 0; finished.size === taken && waited < wait; waited += 100) {
            await sleep(100);
        }
        await sleep(300);
        const files = [...finished.values()].slice(taken).map(name => ({
            name, bytes: new Uint8Array(fs.readFileSync(path.join(downloads, name)))}));
        taken = finished.size;
        return files;
    };
    const checkPicture = async (file, title, what) => {
        if (!datedName(title, 'png').test(file.name)) {
            fail(`${what} is named "${file.name}", not "${title} <date and time>.png"`);
        }
        const size = pngSize(file.bytes);
        if (!size || size[0] !== 1080 || size[1] !== 1080) {
            fail(`${what} is no 1080 x 1080 PNG (${size ? size.join(' x ') : 'not a PNG'})`);
        } else if (!near((await pngPixels(page, Buffer.from(file.bytes).toString('base64'))).at(540, 540),
                         redPixel, 2)) {
            fail(`${what} is not the picture's red in the middle`);
        }
    };

    await page.goto(server.address);
    await started(page);
    await seedCreatedPictures(browser, page, {[pictureId]: pictureFileText(pictureId, 1, 1, [red], () => 0)});
    await tap(myWorksTab, 1500);
    await tap(firstCard, 2500);
    await tap(onlyCell, 4500);
    await page.screenshot({path: path.join(shotFolder, 'sharing-finished.png')});

    await tap(shareButton);
    const shared = await page.evaluate(() => window.huesetShared);
    if (shared.length !== 1) {
        fail(`"Share" handed ${shared.length} files to the sharing sheet, not one`);
    } else {
        if (shared[0].type !== 'image/png') {
            fail(`the shared file's type is "${shared[0].type}", not image/png`);
        }
        const file = {name: shared[0].name, bytes: Uint8Array.from(shared[0].bytes)};
        await checkPicture(file, 'Hueset picture', 'the shared file');
    }
    if ((await newDownloads(500)).length !== 0) {
        fail('"Share" also downloaded a file while the sharing sheet took it');
    }

    await page.evaluate(() => { window.huesetNoSharingSheet = true; });
    await tap(shareButton);
    const sharedWithoutSheet = await newDownloads();
    if (sharedWithoutSheet.length !== 1) {
        fail(`"Share" without a sharing sheet downloaded ${sharedWithoutSheet.length} files, not one`);
    } else {
        await checkPicture(sharedWithoutSheet[0], 'Hueset picture', 'the file shared without a sheet');
    }

    await tap(saveButton, 1500);
    await page.screenshot({path: path.join(shotFolder, 'sharing-saved.png')});
    const saved = await newDownloads();
    if (saved.length !== 1) {
        fail(`"Save" downloaded ${saved.length} files, not one`);
    } else {
        await checkPicture(saved[0], '\\S.*', 'the saved picture');
    }

    await tap(replayButton, 1500);
    const replay = await newDownloads();
    if (replay.length !== 1) {
        fail(`"Save replay" downloaded ${replay.length} files, not one`);
    } else if (!datedName('\\S.*', 'gif').test(replay[0].name)) {
        fail(`the replay is named "${replay[0].name}", not "<name> <date and time>.gif"`);
    } else if (Buffer.from(replay[0].bytes.slice(0, 6)).toString('latin1') !== 'GIF89a') {
        fail('the replay is no GIF');
    }

    await tap(printButton, 1000);
    await page.screenshot({path: path.join(shotFolder, 'sharing-no-print-sheet.png')});
    const sheets = await newDownloads(1500);
    if (sheets.length !== 0) {
        fail(`"Print sheet" downloaded ${sheets.map(file => file.name).join(', ')} in a version without sheets`);
    }
    if (errors.length > 0) {
        fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    }
    if (!process.exitCode) {
        console.log('sharing: the finished picture was shared, downloaded and saved with its replay; ' +
                    `shots in ${shotFolder}`);
    }
} catch (error) {
    fail(error.message);
} finally {
    await game.close();
    server.close();
    fs.rmSync(downloads, {recursive: true, force: true});
}
