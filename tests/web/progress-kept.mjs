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
import path from 'node:path';
import {folders, framesPerSecond, openBrowser, saveFile, servePage, sleep, started} from './page-harness.mjs';

const {pageFolder, shotFolder} = folders();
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

const server = await servePage(pageFolder);
// A font that is not there counts as a fault: its text, the icons say, would be drawn as boxes.
const game = await openBrowser({faultyWarning: /\[FontLibrary\]/});
const {browser, page, errors} = game;
try {
    const tap = ([x, y]) => page.touchscreen.tap(x, y);
    const savedRecord = () => page.evaluate((file, id) => {
        try {
            const record = JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
            return (record.picture_infos ?? []).find(info => info.id === id) ?? null;
        } catch (error) {
            return null;
        }
    }, saveFile, pictureId);

    await page.goto(server.address);
    const firstLoad = await started(page);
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
    const reload = await started(page);
    console.log(`progress-kept: first frame ${Math.round(reload)} ms after the reload`);
    const after = await savedRecord();
    if (!after?.has_progress) {
        fail(`after the reload the saved file has no progress of ${pictureId}`);
    } else if (JSON.stringify(after.progress) !== JSON.stringify(before.progress) ||
               JSON.stringify(after.colors_left) !== JSON.stringify(before.colors_left)) {
        fail('after the reload the saved progress differs from what was saved before it');
    }
    const home = await framesPerSecond(page);
    console.log(`progress-kept: ${home.perSecond.toFixed(1)} frames a second on the home screen, ` +
                `${home.drawnPerSecond.toFixed(1)} of them drawn (the game busy ${home.busyMedian.toFixed(2)} ms ` +
                `a frame, at most ${home.busyWorst.toFixed(2)} ms)`);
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
    await game.close();
    server.close();
}
