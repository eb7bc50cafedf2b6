// The browser page's camera and photo chooser on the create tab, at 360 x 640 with touch: with the
// browser's fake camera allowed, the preview plays the camera; with no camera at all, the tab says
// "No camera found", and "Pick a photo" opens the browser's file chooser, whose photo becomes the
// frozen preview. Keeps a screenshot of each.
//
//   node media.mjs <page folder> [screenshot folder]
//
// HUESET_WEB_LOG=1 prints the page's console as it goes.
import fs from 'node:fs';
import path from 'node:path';
import {folders, near, openBrowser, servePage, shotPixels, sleep, started} from './page-harness.mjs';

const {pageFolder, shotFolder} = folders();

// Where the create tab's controls are at 360 x 640.
const createTab = [315, 612];
const pickAPhoto = [180, 318];
// The photo chosen: one colour, whose grey is far from the empty preview's mid-grey.
const photoColour = [250, 240, 60];

function fail(message) {
    console.error(`media: FAILED: ${message}`);
    process.exitCode = 1;
}

const server = await servePage(pageFolder);

// A page of the game in a fresh browser; `camera` gives it the browser's fake camera, allowed.
async function openGame(camera) {
    const extraArgs = camera ? ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'] : [];
    const game = await openBrowser({extraArgs});
    await game.page.goto(server.address);
    await started(game.page);
    await sleep(500);
    return game;
}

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
        const middle = (await shotPixels(game.page)).at(180, 245);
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
