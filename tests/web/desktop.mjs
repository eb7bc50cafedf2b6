// The browser page in a desktop window (1280 x 800, a mouse, no touch) with a picture of 128 x 128
// cells in 24 colours (made for the check, kept in the page's database as a created picture): a
// click paints a cell, the wheel zooms in about the cursor, a right-button drag moves the picture,
// a held left button dragged paints a stroke, and what was painted is in the saved file. Prints
// the frames a second (and how many were drawn), and how long the game kept the page busy a
// frame, on the home screen, in the picture at rest and while it is dragged: a still screen must
// not be drawn again, a moving one every frame. Keeps a screenshot of each screen at the desktop
// size.
//
//   node desktop.mjs <page folder> [screenshot folder]
//
// The frame rate is the browser's: headless Chromium draws with a software renderer, whose time
// grows with the window's pixels, so at this size the count says more about the renderer and the
// machine than about the game; the busy time is the game's own.
import path from 'node:path';
import {desktopViewport, folders, framesPerSecond, near, openBrowser, pictureFileText, saveFile, seedCreatedPictures,
        servePage, shotPixels, sleep, started} from './page-harness.mjs';

const {pageFolder, shotFolder} = folders();
const pictureId = 'custom_1';
const side = 128;

// The picture: a block of 16 x 16 cells of colour 1 in the middle, and bands of 8 x 8 cells of the
// 23 others around it.
const blue = [0.1, 0.3, 0.8];
const bluePixel = [26, 77, 204];
const colours = [blue, ...Array.from({length: 23}, (_, i) => {
    const turn = (i + 1) / 24;
    return [0, 1 / 3, 2 / 3].map(shift => +(0.5 + 0.45 * Math.cos(2 * Math.PI * (turn + shift))).toFixed(3));
})];
const inMiddleBlock = (x, y) => Math.abs(x - 63.5) < 8 && Math.abs(y - 63.5) < 8;
const colourAt = (x, y) => inMiddleBlock(x, y) ? 0 : ((x >> 3) + (y >> 3)) % 23 + 1;

// Where things are at 1280 x 800: the My works tab and its first card, and, in the picture as it
// first fits the window (cells about 5.8 px from x 47 and y 30), the middle of cell (63, 63) and a
// stroke along row 60 from column 57 to column 70, all in the middle block. A picture file, and
// the saved progress, list the rows from the bottom up.
const myWorksTab = [800, 735];
const firstCard = [160, 300];
const cellPixels = 741 / side;
const cellCentre = (x, y) => [47 + (x + 0.5) * cellPixels, 30 + (side - 1 - y + 0.5) * cellPixels];
const clickedCell = [63, 63];
const strokeRow = 60;
const strokeFrom = 57;
const strokeTo = 70;

function fail(message) {
    console.error(`desktop: FAILED: ${message}`);
    process.exitCode = 1;
}

// Prints the frames of `what`, and fails when the drawing does not follow the screen: a still
// screen is not drawn again (`still`), a moving one is drawn every frame.
function report(what, frames, still) {
    console.log(`desktop: ${what}: ${frames.perSecond.toFixed(1)} frames a second, ` +
                `${frames.drawnPerSecond.toFixed(1)} of them drawn, the game busy ` +
                `${frames.busyMedian.toFixed(2)} ms a frame (at most ${frames.busyWorst.toFixed(2)} ms)`);
    if (still && frames.drawnPerSecond > 1) {
        fail(`${what}: a still screen was drawn ${frames.drawnPerSecond.toFixed(1)} times a second`);
    }
    if (!still && frames.drawnPerSecond < 0.9 * frames.perSecond) {
        fail(`${what}: only ${frames.drawnPerSecond.toFixed(1)} of ${frames.perSecond.toFixed(1)} frames a second ` +
             'were drawn while the picture moved on each');
    }
}

// The width of the run of painted pixels through (x, y) along the row.
function paintedWidth(shot, x, y) {
    const painted = px => near(shot.at(px, y), bluePixel, 30);
    if (!painted(x)) {
        return 0;
    }
    let left = x;
    let right = x;
    while (left > 0 && painted(left - 1)) {
        left--;
    }
    while (right < shot.width - 1 && painted(right + 1)) {
        right++;
    }
    return right - left + 1;
}

const server = await servePage(pageFolder);
const game = await openBrowser({viewport: desktopViewport, faultyWarning: /\[FontLibrary\]/});
const {browser, page, errors} = game;
try {
    const click = async ([x, y], settle = 1000) => {
        await page.mouse.click(x, y);
        await sleep(settle);
    };
    const shot = name => page.screenshot({path: path.join(shotFolder, `desktop-${name}.png`)});

    await page.goto(server.address);
    await started(page);
    await shot('categories');
    report('home screen', await framesPerSecond(page, 5000), true);
    await click([480, 735]);
    await shot('library');
    await click([1120, 735], 2000);
    await shot('create');

    await seedCreatedPictures(browser, page,
                              {[pictureId]: pictureFileText(pictureId, side, side, colours, colourAt)});
    await click(myWorksTab, 1500);
    await shot('my-works');
    await click(firstCard, 3000);
    report(`a ${side} x ${side} picture at rest`, await framesPerSecond(page, 5000), true);

    const clickAt = cellCentre(...clickedCell);
    await click(clickAt, 800);
    const before = paintedWidth(await shotPixels(page), ...clickAt);
    if (Math.abs(before - cellPixels) > 2) {
        fail(`a click painted a run ${before} px wide where a cell is ${cellPixels.toFixed(1)} px`);
    }
    // The wheel zooms about the cursor: the painted cell stays under it and grows.
    await page.mouse.move(...clickAt);
    for (let notch = 0; notch < 4; notch++) {
        await page.mouse.wheel({deltaY: -120});
        await sleep(150);
    }
    await sleep(800);
    const zoomed = await shotPixels(page, path.join(shotFolder, 'desktop-zoomed.png'));
    const after = paintedWidth(zoomed, ...clickAt);
    if (after < before * 1.5) {
        fail(`four wheel notches took the painted cell from ${before} px to ${after} px, not larger`);
    }
    console.log(`desktop: the wheel took a painted cell from ${before} px to ${after} px`);

    // Zoomed in, a right-button drag moves the picture with the pointer (a picture that fits the
    // window whole has nowhere to move). The browser's own mouse moves it first; then the page
    // moves the pointer a pixel every animation frame, as a mouse would at the display's rate
    // (the test's own moves arrive slower than frames), and the frames are counted meanwhile.
    const dragBy = 150;
    const framesDragged = 120;
    await page.mouse.move(...clickAt);
    await page.mouse.down({button: 'right'});
    for (let step = 1; step <= dragBy - framesDragged; step++) {
        await page.mouse.move(clickAt[0] + step, clickAt[1]);
        await sleep(16);
    }
    const dragging = framesPerSecond(page, 1800);
    await page.evaluate(([x, y, frames]) => new Promise(resolve => {
        const canvas = document.getElementById('canvas');
        let frame = 0;
        const step = () => {
            frame += 1;
            canvas.dispatchEvent(new MouseEvent('mousemove', {clientX: x + frame, clientY: y, buttons: 2, bubbles: true}));
            if (frame < frames) {
                requestAnimationFrame(step);
            } else {
                resolve();
            }
        };
        requestAnimationFrame(step);
    }), [clickAt[0] + dragBy - framesDragged, clickAt[1], framesDragged]);
    report(`a ${side} x ${side} picture being dragged`, await dragging, false);
    await page.mouse.move(clickAt[0] + dragBy, clickAt[1]);
    await page.mouse.up({button: 'right'});
    await sleep(500);
    const dragged = await shotPixels(page, path.join(shotFolder, 'desktop-dragged.png'));
    if (paintedWidth(dragged, clickAt[0] + dragBy, clickAt[1]) === 0 || paintedWidth(dragged, ...clickAt) !== 0) {
        fail(`a right-button drag of ${dragBy} px did not take the painted cell along`);
    }

    // Back to the whole picture (the wheel the other way zooms out), then a held click dragged
    // along a row of the middle block.
    for (let notch = 0; notch < 8; notch++) {
        await page.mouse.wheel({deltaY: 120});
        await sleep(100);
    }
    await sleep(800);
    const [fromX, rowY] = cellCentre(strokeFrom, strokeRow);
    const [toX] = cellCentre(strokeTo, strokeRow);
    await page.mouse.move(fromX, rowY);
    await page.mouse.down();
    await sleep(400);
    for (let x = fromX; x <= toX; x += 3) {
        await page.mouse.move(x, rowY);
        await sleep(16);
    }
    await page.mouse.up();
    await sleep(800);
    await shot('stroke');

    // Another tab in front hides the page, which saves.
    const otherTab = await browser.newPage();
    await otherTab.bringToFront();
    await sleep(1500);
    const record = await page.evaluate((file, id) => {
        const saved = JSON.parse(Module.FS.readFile(file, {encoding: 'utf8'}));
        return saved.picture_infos.find(info => info.id === id) ?? null;
    }, saveFile, pictureId);
    await otherTab.close();
    await page.bringToFront();
    const expected = [[clickedCell[1], clickedCell[0]],
                      ...Array.from({length: strokeTo - strokeFrom + 1}, (_, i) => [strokeRow, strokeFrom + i])];
    if (!record?.has_progress) {
        fail('the saved file has no progress of the picture');
    } else {
        const missing = expected.filter(([y, x]) => record.progress[y]?.[x] !== -1);
        const painted = record.progress.flat().filter(cell => cell === -1).length;
        if (missing.length > 0) {
            fail(`cells (row, column) ${missing.map(cell => `(${cell})`).join(' ')} are not painted in the save`);
        }
        if (painted !== expected.length) {
            fail(`the save has ${painted} cells painted, not the ${expected.length} clicked and stroked`);
        }
    }
    if (errors.length > 0) {
        fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    }
    if (!process.exitCode) {
        console.log(`desktop: the mouse painted, zoomed and moved the picture; shots in ${shotFolder}`);
    }
} catch (error) {
    fail(error.message);
} finally {
    await game.close();
    server.close();
}
