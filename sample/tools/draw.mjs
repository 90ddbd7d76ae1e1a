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
    rose: "#ff7a93",
};
const { night, card, raised, muted, blue, mint, amber, rose } = palette;

// White strokes on a grid of 24; layouts tint them.
const icons = {
    back: "M15 5l-7 7 7 7",
    next: "M9 5l7 7-7 7",
    check: "M5 12.5l4.5 4.5L19 7.5",
    picture: "M5 4h14a2 2 0 012 2v12a2 2 0 01-2 2H5a2 2 0 01-2-2V6a2 2 0 012-2M3 17l5.5-6 7 9M13 16l3-3 5 5M16 8.5h.1",
    download: "M12 4v11M7.5 10.5L12 15l4.5-4.5M4 16v4h16v-4",
    language: "M12 3a9 9 0 100 18 9 9 0 000-18c-5.5 5-5.5 13 0 18 5.5-5 5.5-13 0-18M3 12h18",
    chat: "M6 4h12a3 3 0 013 3v7a3 3 0 01-3 3h-6l-5 4v-4H6a3 3 0 01-3-3V7a3 3 0 013-3M8 9h8M8 12.5h5",
    lists: "M9 6h11M9 12h11M9 18h11M4 6h.5M4 12h.5M4 18h.5",
    effects: "M10 6q1 7 7.5 7.5Q11 14 10 21q-1-7-7.5-7.5Q9 13 10 6M18.5 3v5M16 5.5h5",
    sockets: "M4 8h16M16 4l4 4-4 4M20 16H4M8 12l-4 4 4 4",
    world: "M9 4L3 6.5V20l6-2.5 6 2.5 6-2.5V4l-6 2.5L9 4v13.5M15 6.5V20",
    charts: "M12 3l9 6.5-3.5 11h-11L3 9.5zM12 12.5V3M12 12.5l9-3M12 12.5l5.5 8M12 12.5l-5.5 8M12 12.5l-9-3",
    safeArea: "M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5M9.5 9.5h5v5h-5z",
    platform: "M8 3h8a2 2 0 012 2v14a2 2 0 01-2 2H8a2 2 0 01-2-2V5a2 2 0 012-2M11 17.5h2",
    diagnostics: "M3 12h4l3-7 4 14 3-7h4",
};

// In colour, on the same grid. A part is a path and its fill, or a path, its stroke and the stroke's width.
const disc = (x, y, radius) => `M${x} ${y - radius}a${radius} ${radius} 0 10.01 0z`;
const treasures = {
    gem: [
        ["M7 3.5h10l5.5 6L12 22 1.5 9.5z", mint],
        ["M7 3.5h10l-1 6H8z", "#ffffff90"],
        ["M16 9.5h6.5L12 22z", "#00000028"],
    ],
    coin: [[disc(12, 12, 10.5), amber], [disc(12, 12, 7.5), "#c9822b", 1.3], ["M12 7.5l3 4.5-3 4.5L9 12z", "#c9822b"]],
    heart: [["M12 21.5C-5 11 4-2 12 6c8-8 17 5 0 15.5", rose], ["M5.5 9.5q0-2.5 2.5-2.8", "#ffffffb0", 1.5]],
    star: [["M12 1.5l3.3 6.7 7.4 1.1-5.4 5.2 1.3 7.4-6.6-3.5-6.6 3.5 1.3-7.4-5.4-5.2 7.4-1.1z", amber]],
    potion: [
        ["M9.5 3h5v5a7.5 7.5 0 11-5 0z", "#d5def5"],
        ["M6.2 13.5h11.6a6 6 0 11-11.6 0", blue],
        ["M9 2.8h6", amber, 2.6],
    ],
    key: [[`${disc(7.5, 16.5, 4)}M10.5 13.5l10-10M19 5l2.5 2.5M15.5 8.5l2 2`, amber, 2.6]],
    shield: [
        ["M12 1.5L21 5v7q0 7-9 10.5Q3 19 3 12V5z", blue],
        ["M12 1.5L21 5v7q0 7-9 10.5z", "#ffffff40"],
        ["M8 12l3 3 5-6", "#ffffff", 1.8],
    ],
    smile: [[disc(12, 12, 10.5), amber], ["M8.5 8.5v1.5M15.5 8.5v1.5M7.5 14q4.5 5 9 0", night, 1.8]],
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

function paint(parts) {
    const part = ([line, color, width]) =>
        `<path d="${line}" ${width ? `fill="none" stroke-width="${width}" stroke` : "fill"}="${color}"/>`;
    return parts.map(part).join("");
}

// Fills 400 by 400, and repeats from side to side.
function bands(ground, stripe, seed) {
    const band = (row) => {
        const height = (step) => 45 + row * 62 + Math.sin((step / 25) * Math.PI + seed * (row + 1)) * 11;
        const points = Array.from({ length: 55 }, (_, step) => `${step * 8 - 16} ${height(step)}`);
        return [`M${points.join(" ")}`, `${stripe}8c`, 12 + ((row * seed * 7) % 24)];
    };
    return paint([["M0 0h400v400H0z", ground], ...[0, 1, 2, 3, 4, 5].map(band)]);
}

function planet(index, ground, stripe) {
    const halfRing = (sweep) => (index % 2 ? "" : paint([[`M20 260a240 52 0 0 ${sweep} 480 0`, stripe, 13]]));
    const shadow = paint([[disc(165, 150, 240), `${night}4c`, 110]]);
    const body = `
        <clipPath id="globe"><circle cx="200" cy="200" r="170"/></clipPath>
        <g transform="rotate(-18 260 260)">
            ${halfRing(1)}
            <g transform="translate(60 60)" clip-path="url(#globe)">${bands(ground, stripe, index + 1)}${shadow}</g>
            ${halfRing(0)}
        </g>`;
    cutOut(`planets/${index}.png`, 520, 520, body);
}

// The pages of a flipbook, row by row. `page` draws on the grid of 24, for a time from 0 to 1.
function sheet(file, columns, rows, page) {
    const pages = Array.from({ length: columns * rows }, (_, index) => {
        const place = `translate(${(index % columns) * 26 + 1} ${Math.floor(index / columns) * 26 + 1})`;
        return `<g transform="scale(6) ${place}">${page(index / (columns * rows))}</g>`;
    });
    cutOut(file, columns * 156, rows * 156, pages.join(""));
}

function spinningCoin(time) {
    const width = Math.max(Math.abs(Math.cos(time * Math.PI)), 0.06);
    const depth = Math.sin(time * Math.PI) * (time < 0.5 ? 1.2 : -1.2);
    const layer = (share, parts) =>
        `<g transform="translate(${12 + depth * share}) scale(${width} 1) translate(-12)">${paint(parts)}</g>`;
    const rim = [-1, -0.5, 0, 0.5].map((share) => layer(share, [[disc(12, 12, 10.5), "#c9822b"]]));
    return rim.join("") + layer(1, treasures.coin);
}

function flame(time) {
    const tip = 12 + Math.sin(time * 2 * Math.PI) * 3;
    const tongue = (top, r) =>
        `M${tip} ${top}Q${12 + r} ${top + r} ${12 + r} ${23 - r}a${r} ${r} 0 01${-2 * r} 0` +
        `C${12 - r} ${top + r} 12 ${top + r} ${tip} ${top}`;
    return paint([[tongue(1, 7.5), rose], [tongue(8, 5), amber], [tongue(15, 2.5), "white"]]);
}

// A gradient between two opacities.
const fade = (kind, from, to) => `
    <${kind} id="fade"><stop stop-opacity="${from}"/><stop offset="1" stop-opacity="${to}"/></${kind}>
    <rect width="100%" height="100%" fill="url(#fade)"/>`;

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
shape("ui/disc.png", 160, "#ffffff", `<circle cx="80" cy="80" r="79"/>`);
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
shape("world/dot.png", 24, "#ffffff", `<circle cx="12" cy="12" r="11"/>`);
shape("world/crystal.png", 110, "#ffffff", `<path d="M55 2L18 46l37 62z"/><path d="M55 2l37 44-37 62z" opacity="0.7"/>`);
for (const [name, parts] of Object.entries(treasures)) {
    cutOut(`treasures/${name}.png`, 96, 96, `<g transform="scale(4)">${paint(parts)}</g>`);
}
planet(0, blue, mint);
planet(1, amber, rose);
planet(2, rose, amber);
planet(3, mint, blue);
planet(4, muted, "#ffffff");
picture("effects/bands.png", 400, 400, bands(blue, mint, 2));
shape("effects/ring.png", 200, "#ffffff", paint([[disc(100, 100, 90), "white", 16]]));
shape("effects/hand.png", 200, mint, paint([["M100 100V42", "white", 16], [disc(100, 100, 14), "white"]]));
shape("effects/arrows.png", 160, "#ffffff", paint([["M25 50l30 30-30 30M105 50l30 30-30 30", "white", 14]]));
shape("effects/glow.png", 64, "#ffffff", fade("radialGradient", 1, 0));
shape("effects/tail.png", 64, "#ffffff", fade("linearGradient", 0, 1));
sheet("effects/coin.png", 4, 4, spinningCoin);
sheet("effects/flame.png", 4, 1, flame);
splashVideo();
fs.rmSync(work, { recursive: true });
