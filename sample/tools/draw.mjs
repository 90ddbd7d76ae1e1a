// Draws the sample's pictures and its splash video, with ffmpeg. The results are committed, so run this
// only after changing it. Names limit it to the files whose paths contain one of them.
//   node sample/tools/draw.mjs [name...]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const palette = {
    night: "#0f1629",
    card: "#1b2540",
    raised: "#2c3a60",
    muted: "#97a5c6",
    blue: "#4670f0",
    mint: "#45dcb8",
    amber: "#ffbd66",
};
const { night, card, raised, muted, blue, mint, amber } = palette;

// White strokes on a grid of 24; layouts tint them.
const icons = {
    back: "M15 5l-7 7 7 7",
    next: "M9 5l7 7-7 7",
    check: "M5 12.5l4.5 4.5L19 7.5",
    picture: "M5 4h14a2 2 0 012 2v12a2 2 0 01-2 2H5a2 2 0 01-2-2V6a2 2 0 012-2M3 17l5.5-6 7 9M13 16l3-3 5 5M16 8.5h.1",
    download: "M12 4v11M7.5 10.5L12 15l4.5-4.5M4 16v4h16v-4",
    language: "M12 3a9 9 0 100 18 9 9 0 000-18c-5.5 5-5.5 13 0 18 5.5-5 5.5-13 0-18M3 12h18",
    sockets: "M4 8h16M16 4l4 4-4 4M20 16H4M8 12l-4 4 4 4",
    world: "M9 4L3 6.5V20l6-2.5 6 2.5 6-2.5V4l-6 2.5L9 4v13.5M15 6.5V20",
    charts: "M12 3l9 6.5-3.5 11h-11L3 9.5zM12 12.5V3M12 12.5l9-3M12 12.5l5.5 8M12 12.5l-5.5 8M12 12.5l-9-3",
    safeArea: "M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5M9.5 9.5h5v5h-5z",
    platform: "M8 3h8a2 2 0 012 2v14a2 2 0 01-2 2H8a2 2 0 01-2-2V5a2 2 0 012-2M11 17.5h2",
};

const sample = fileURLToPath(new URL("..", import.meta.url));
const work = fs.mkdtempSync(path.join(os.tmpdir(), "veltrane-draw-"));
const names = process.argv.slice(2);

const svg = (width, height, body) =>
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"
          stroke-linecap="round" stroke-linejoin="round">${body}</svg>`;

function render(file, frames, ...options) {
    if (names.length > 0 && !names.some((name) => file.includes(name))) return;
    const folder = fs.mkdtempSync(`${work}/`);
    frames.forEach((frame, index) => fs.writeFileSync(`${folder}/${index}.svg`, frame));
    const input = ["-framerate", "30", "-i", `${folder}/%d.svg`];
    execFileSync("ffmpeg", ["-v", "error", "-y", ...input, ...options, "-bitexact", path.join(sample, file)]);
}

const picture = (file, width, height, body, ...options) =>
    render(`content/${file}`, [svg(width, height, body)], ...options);

// ffmpeg's drawing has its colours multiplied by their alpha, and the client wants them plain.
const cutOut = (...drawing) => picture(...drawing, "-vf", "format=gbrap,unpremultiply=inplace=1,format=rgba");

// A shape of one colour keeps it where it is transparent too, so that scaling leaves no dark edge.
function shape(file, side, color, body) {
    const [r, g, b] = color.match(/\w\w/g).map((digits) => parseInt(digits, 16));
    picture(file, side, side, body, "-vf", `format=rgba,lutrgb=r=${r}:g=${g}:b=${b}`);
}

// The mark fills 100 by 100; `drawn` runs from 0 to 1 as it appears.
function mark(drawn = 1) {
    const stroke = (color, line, share) =>
        share > 0
            ? `<path d="${line}" stroke="${color}" stroke-width="19" stroke-dasharray="${share * 72} 100"/>`
            : "";
    return `${stroke(blue, "M17 20L50 82", drawn * 2)} ${stroke(mint, "M50 82L71 43", drawn * 2 - 1)}
            <circle cx="83" cy="20" r="${Math.max(0, drawn * 5 - 4) * 10}" fill="${amber}"/>`;
}

// Around the origin.
const logo = (drawn = 1) => `
    <g transform="translate(-80 -130) scale(1.6)">${mark(drawn)}</g>
    <text x="4" y="95" font-family="WenQuanYi Micro Hei" font-size="42" letter-spacing="8" text-anchor="middle"
          fill="white" opacity="${drawn ** 2}">VELTRANE</text>`;

function postcard(name, sky, glow, sun, seed) {
    const [width, height] = [984, 352];
    const ridge = (color, row) => {
        const wave = (x) => 26 * Math.sin(x / (95 + row * 30) + seed * (row + 1)) + 7 * Math.sin(x / 41 + seed);
        const points = Array.from({ length: width / 8 + 1 }, (_, x) => `${x * 8},${190 + row * 46 + wave(x * 8)}`);
        return `<polygon points="0,${height} ${points.join(" ")} ${width},${height}" fill="${color}"/>`;
    };
    const body = `
        <linearGradient id="sky" x2="0" y2="0.6">
            <stop stop-color="${sky}"/><stop offset="1" stop-color="${glow}"/>
        </linearGradient>
        <clipPath id="corners"><rect width="100%" height="100%" rx="28"/></clipPath>
        <rect width="100%" height="100%" fill="${night}"/>
        <g clip-path="url(#corners)">
            <rect width="100%" height="100%" fill="url(#sky)"/>
            <circle cx="${seed * 246}" cy="${seed === 2 ? 85 : 150}" r="48" fill="${sun}"/>
            ${["#5a76c4", "#3f5390", raised].map(ridge).join("")}
        </g>`;
    picture(`postcards/${name}.jpg`, width, height, body, "-q:v", "2");
}

// 1920 by 640, with trees along its upper and lower shores.
function island() {
    const tree = (_, index) => {
        const x = 170 + (index >> 1) * 131 + Math.sin(index * 7) * 34;
        const y = (index % 2 ? 548 : 100) + Math.sin(index * 3) * 12;
        return `<g transform="translate(${x} ${y}) scale(${0.95 + Math.sin(index * 5) * 0.2})">
                <ellipse cy="26" rx="24" ry="7" fill="${card}"/><path d="M0-38l26 60h-52z" fill="#2a8f86"/>
                <path d="M0-38l26 60H0z" fill="#227672"/></g>`;
    };
    const tuft = (_, index) =>
        `<path d="M${110 + index * 50} ${320 + Math.sin(index * 2.4) * 160}l-5-9m11 9v-12m6 12l5-9" stroke="#2a8f86" stroke-width="3"/>`;
    return `<rect width="1920" height="640" fill="${night}"/>
            <rect y="20" width="1920" height="620" rx="170" fill="${card}"/>
            <rect width="1920" height="616" rx="170" fill="#223a54"/>
            ${Array.from({ length: 35 }, tuft).join("")}
            <path d="M130 340Q330 440 560 350T960 320T1380 320T1790 280" fill="none" stroke="#34496e" stroke-width="64"/>
            ${Array.from({ length: 26 }, tree).join("")}`;
}

const hero = `<rect x="24" y="20" width="152" height="160" rx="72" fill="${blue}"/>
              <rect x="48" y="60" width="104" height="62" rx="31" fill="white"/>
              <path d="M80 84v14M120 84v14" stroke="${night}" stroke-width="15"/>`;

function splashVideo() {
    const seconds = 1.6;
    const ease = (share) => 1 - (1 - Math.min(Math.max(share, 0), 1)) ** 2;
    // Square, with the logo in the middle, because the client crops it to fill any screen.
    const frames = Array.from({ length: seconds * 30 }, (_, index) => {
        const time = index / 30;
        return svg(960, 960, `<rect width="960" height="960" fill="${night}"/>
            <g transform="translate(480 480)" opacity="${ease((seconds - 0.05 - time) / 0.25)}">${logo(ease(time / 0.9))}</g>`);
    });
    const note = (hertz, start) => `gte(t,${start})*sin(2*PI*${hertz}*(t-${start}))*exp(-5*(t-${start}))`;
    const chime = `aevalsrc='0.15*(${note(523, 0.05)}+${note(659, 0.3)}+${note(784, 0.55)})':d=${seconds}`;
    render("streaming/logo.mp4", frames, "-f", "lavfi", "-i", chime, "-pix_fmt", "yuv420p", "-crf", "20", "-b:a", "48k");
}

// Pictures have two pixels for each unit of the canvas.
for (const [name, color] of Object.entries({ card, button: blue, raised })) {
    shape(`ui/${name}.png`, 64, color, `<rect width="64" height="64" rx="28"/>`);
}
shape("ui/pill.png", 24, "#ffffff", `<rect width="24" height="24" rx="10"/>`);
for (const [name, line] of Object.entries(icons)) {
    const body = `<path d="${line}" transform="scale(3)" fill="none" stroke="${muted}" stroke-width="1.9"/>`;
    shape(`icons/${name}.png`, 72, "#ffffff", body);
}
cutOut("ui/mark.png", 100, 100, mark());
cutOut("images/loadingPage/0.png", 720, 720, `<g transform="translate(360 360) scale(2)">${logo()}</g>`);
postcard("dawn", blue, amber, "white", 1);
postcard("noon", blue, mint, "white", 2);
postcard("dusk", card, "#8a6fd0", amber, 3);
picture("world/ground.png", 1920, 640, island());
cutOut("world/hero.png", 200, 200, hero);
shape("world/disc.png", 160, "#ffffff", `<circle cx="80" cy="80" r="79"/>`);
shape("world/dot.png", 24, "#ffffff", `<circle cx="12" cy="12" r="11"/>`);
shape("world/crystal.png", 110, "#ffffff", `<path d="M55 2L18 46l37 62z"/><path d="M55 2l37 44-37 62z" opacity="0.7"/>`);
splashVideo();
fs.rmSync(work, { recursive: true });
