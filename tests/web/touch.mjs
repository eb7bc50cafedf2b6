// A player's fingers in the browser page, at 360 x 640 with touch, in the red apple picture with
// its first colour selected: a finger held still and then dragged along a row of that colour paints
// the row; two fingers moving apart make the cells larger and moving together make them smaller
// again; a finger dragged at once moves the picture and paints nothing. The painting is checked in
// the screenshots' pixels and in the saved file (read through the page's file system, after hiding
// the page, which saves). Keeps a screenshot of each step.
//
//   node touch.mjs <page folder> [screenshot folder]
import fs from 'node:fs';
import path from 'node:path';
import {folders, near, openBrowser, saveFile, servePage, shotPixels, sleep, started} from './page-harness.mjs';

const {pageFolder, shotFolder} = folders();
const pictureId = 'red_apple';
const picture = path.join(import.meta.dirname, '../../assets/pictures/food/red_apple.csv');

// Where the home screen's controls are at 360 x 640 (the layout the small-window checks pin).
const featuredCategory = [180, 103];
const appleCard = [180, 150];
// A row of the picture's first colour as it fits the screen: the stroke runs from the middle of
// its column 5 to the middle of its column 15, all in row 9.
const strokeFrom = [97, 312];
const strokeTo = [247, 312];
const strokeCells = Array.from({length: 11}, (_, i) => [9, 5 + i]);
// The two fingers of the pinches meet around a point of the painted row.
const pinchCentre = [175, 312];
// The finger that pans starts on a cell of the first colour, below the painted row.
const panFrom = [175, 380];
const panBy = [60, 40];
const paintedColour = [255, 81, 24];
const pictureArea = {top: 60, bottom: 480};

function fail(message) {
    console.error(`touch: FAILED: ${message}`);
    process.exitCode = 1;
}

// The cells painted in a saved progress: those the picture has a colour for and the save has none.
function paintedCells(progress) {
    const lines = fs.readFileSync(picture, 'utf8').trim().split('\n');
    const rows = lines.slice(5).map(line => line.split(',').map(Number));
    const cells = [];
    rows.forEach((row, y) => row.forEach((colour, x) => {
        if (colour >= 0 && progress[y]?.[x] === -1) {
            cells.push([y, x]);
        }
    }));
    return cells;
}

// The painted row on screen: its vertical run through column `x`, and its horizontal run through
// that run's middle. A painted cell's height is the run's height.
function paintedRow(shot, x) {
    const painted = (px, py) => near(shot.at(px, py), paintedColour, 30);
    let top = -1;
    let bottom = -1;
    for (let y = pictureArea.top; y < pictureArea.bottom; y++) {
        if (painted(x, y)) {
            top = top < 0 ? y : top;
            bottom = y;
        } else if (top >= 0) {
            break;
        }
    }
    if (top < 0) {
        return null;
    }
    const middle = Math.round((top + bottom) / 2);
    let left = x;
    let right = x;
    while (left > 0 && painted(left - 1, middle)) left--;
    while (right < shot.width - 1 && painted(right + 1, middle)) right++;
    return {top, bottom, left, right, cellSize: bottom - top + 1, length: right - left + 1};
}

const server = await servePage(pageFolder);
const game = await openBrowser({faultyWarning: /\[FontLibrary\]/});
const {browser, page} = game;
try {
    const touch = page.touchscreen;
    const client = await page.createCDPSession();
    const shot = name => shotPixels(page, path.join(shotFolder, `touch-${name}.png`));
    const savedRecord = () => page.evaluate((file, id) => {
        try {
            const record = JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
            const info = (record.picture_infos ?? []).find(info => info.id === id) ?? null;
            return info && {...info, written: Module.FS.stat(file).mtime.getTime()};
        } catch (error) {
            return null;
        }
    }, saveFile, pictureId);
    // Hiding the page pauses the game, which saves at once; returns the save written by it.
    const saveByHiding = async previous => {
        const otherTab = await browser.newPage();
        await otherTab.bringToFront();
        let record = null;
        for (let waited = 0; waited < 3000; waited += 250) {
            await sleep(250);
            record = await savedRecord();
            if (record?.has_progress && record.written !== previous?.written) {
                break;
            }
        }
        await otherTab.close();
        await page.bringToFront();
        await sleep(500);
        if (!record?.has_progress || record.written === previous?.written) {
            throw new Error(`hiding the page saved no progress of ${pictureId}`);
        }
        return record;
    };
    // Two fingers around `pinchCentre`, `from` pixels either side of it, moving to `to` pixels.
    const pinch = async (from, to) => {
        const points = spread => [{x: pinchCentre[0] - spread, y: pinchCentre[1], id: 0},
                                  {x: pinchCentre[0] + spread, y: pinchCentre[1], id: 1}];
        await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points(from)});
        for (let step = 1; step <= 10; step++) {
            const spread = from + (to - from) * step / 10;
            await client.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: points(spread)});
            await sleep(30);
        }
        await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        await sleep(500);
    };

    await page.goto(server.address);
    await started(page);
    await touch.tap(...featuredCategory);
    await sleep(1500);
    await touch.tap(...appleCard);
    await sleep(2500);

    // 1. Held still past the delay, then dragged along the row: a stroke.
    await touch.touchStart(...strokeFrom);
    await sleep(400);
    for (let step = 1; step <= 15; step++) {
        await touch.touchMove(strokeFrom[0] + (strokeTo[0] - strokeFrom[0]) * step / 15, strokeFrom[1]);
        await sleep(30);
    }
    await touch.touchEnd();
    await sleep(500);
    const stroked = paintedRow(await shot('1-stroke'), pinchCentre[0]);
    const cellsOnScreen = stroked && Math.round(stroked.length / stroked.cellSize);
    if (!stroked || cellsOnScreen !== strokeCells.length) {
        fail(`after the held drag the screen shows ${cellsOnScreen ?? 'no'} painted cells in a row, ` +
             `not ${strokeCells.length}`);
    }
    const afterStroke = await saveByHiding(null);
    const savedStroke = paintedCells(afterStroke.progress);
    if (JSON.stringify(savedStroke) !== JSON.stringify(strokeCells)) {
        fail(`after the held drag the save has the painted cells ${JSON.stringify(savedStroke)}, ` +
             `not ${JSON.stringify(strokeCells)}`);
    }

    // 2. Two fingers apart: larger cells, around the point between them.
    await pinch(30, 90);
    const zoomed = paintedRow(await shot('2-pinched-out'), pinchCentre[0]);
    if (!stroked || !zoomed || zoomed.cellSize < stroked.cellSize * 1.5) {
        fail(`pinching out left the cells at ${zoomed?.cellSize} pixels (they were ${stroked?.cellSize})`);
    }

    // 3. A finger dragged at once moves the picture with it and paints nothing.
    await touch.touchStart(...panFrom);
    for (let step = 1; step <= 10; step++) {
        await touch.touchMove(panFrom[0] + panBy[0] * step / 10, panFrom[1] + panBy[1] * step / 10);
        await sleep(16);
    }
    await touch.touchEnd();
    await sleep(500);
    const panned = paintedRow(await shot('3-panned'), pinchCentre[0] + panBy[0]);
    const moved = zoomed && panned && [panned.right - zoomed.right, panned.top - zoomed.top];
    if (!moved || !near(moved, panBy, 4)) {
        fail(`dragging by ${panBy} moved the picture by ${moved ?? 'nothing seen'}`);
    }

    // 4. Two fingers together: the cells shrink back.
    await pinch(90, 30);
    const unzoomed = paintedRow(await shot('4-pinched-in'), pinchCentre[0]);
    if (!zoomed || !unzoomed || unzoomed.cellSize > zoomed.cellSize * 0.75) {
        fail(`pinching in left the cells at ${unzoomed?.cellSize} pixels (they were ${zoomed?.cellSize})`);
    }

    const afterPan = await saveByHiding(afterStroke);
    if (JSON.stringify(afterPan.progress) !== JSON.stringify(afterStroke.progress)) {
        fail(`the pan or the pinches painted: the save now has ${JSON.stringify(paintedCells(afterPan.progress))}`);
    }
    if (game.errors.length > 0) {
        fail(`the page reported errors:\n  ${game.errors.join('\n  ')}`);
    }
    if (!process.exitCode) {
        console.log(`touch: a held drag painted ${strokeCells.length} cells; cells ${stroked.cellSize} px, ` +
                    `${zoomed.cellSize} px pinched out, ${unzoomed.cellSize} px pinched in; a drag moved the picture ` +
                    `by ${moved} and painted nothing; shots in ${shotFolder}`);
    }
} catch (error) {
    fail(error.message);
} finally {
    await game.close();
    server.close();
}
