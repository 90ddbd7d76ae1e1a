// Compiles the sample into FOLDER/game and packs it into FOLDER/install and FOLDER/server, each time with a new
// version. Does neither when the sample, the tool and what was packed last are all as they were.
//   node sample/tools/build.mjs VELTRANE_TOOL FOLDER
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import * as texts from "../texts.mjs";

if (process.argv.length !== 4) {
    console.error("usage: build.mjs VELTRANE_TOOL FOLDER");
    process.exit(2);
}
const [tool, folder] = process.argv.slice(2).map((argument) => path.resolve(argument));
const sample = fileURLToPath(new URL("..", import.meta.url));
// What the tool packs: the sample's own files, and beside them those that are generated.
const game = `${folder}/game`;

function run(program, ...options) {
    const { status, error } = spawnSync(program, options, { stdio: "inherit" });
    if (error) console.error(error.message);
    if (status !== 0) process.exit(status ?? 1);
}

function write(file, text) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, text);
}

const md5 = (content) => createHash("md5").update(content).digest("hex");

function compileScripts() {
    run(tool, "typings", `${folder}/native.d.ts`);
    const project = {
        extends: path.join(sample, "tsconfig.json"),
        compilerOptions: { outDir: `${game}/scripts` },
        include: [path.join(sample, "src"), "native.d.ts"],
    };
    write(`${folder}/tsconfig.json`, JSON.stringify(project));
    run(process.execPath, path.join(sample, "node_modules/typescript/bin/tsc"), "--project", folder);
}

// The client finds a text by the MD5 of its source text, in which a line break is spelt "\n".
function languageDocument(table, language) {
    const strings = Object.entries(table).flatMap(([source, translations]) => [
        md5(source.replaceAll("\n", "\\n")),
        translations[language] ?? source,
    ]);
    return JSON.stringify({ strings });
}

function writeLanguages() {
    for (const language of texts.languages) {
        write(`${game}/builtin/native${language}.json`, languageDocument(texts.boot, language));
        write(`${game}/content/i18n/${language}.json`, languageDocument({ ...texts.boot, ...texts.game }, language));
    }
}

function digestOf(file, skipped = []) {
    if (!fs.statSync(file).isDirectory()) return md5(fs.readFileSync(file));
    const names = fs.readdirSync(file).filter((name) => !skipped.includes(name)).sort();
    return md5(names.map((name) => name + digestOf(`${file}/${name}`)).join());
}

const digestIfThere = (file) => (fs.existsSync(file) ? digestOf(file) : "");
const server = `${folder}/server`;
const assets = `${server}/assets/android`;
const publishedNames = () => (fs.existsSync(assets) ? fs.readdirSync(assets) : []);

// A version as the tool reads one: a decimal 32-bit number, perhaps signed, between white space. It ignores
// anything else, a byte-order mark included.
function readVersion(text) {
    let number = text.replace(/^[ \t\r\n\v\f]+|[ \t\r\n\v\f]+$/g, "");
    if (number.startsWith("+") && !number.startsWith("+-")) number = number.slice(1);
    if (!/^-?[0-9]+$/.test(number)) return [];
    const version = BigInt(number);
    return version >= -(2n ** 31n) && version < 2n ** 31n ? [Number(version)] : [];
}

// Those that the tool finds: the two version files, and the catalogues and settings with a version in the name.
function versionsIn(name) {
    if (!fs.statSync(`${assets}/${name}`, { throwIfNoEntry: false })?.isFile()) return [];
    if (name === "version.txt" || name === "preview_version.txt")
        return readVersion(fs.readFileSync(`${assets}/${name}`, "utf8"));
    for (const [prefix, extension] of [["assetbundleconfiglist_", ".ab"], ["vconfig_", ".json"]]) {
        if (name.startsWith(prefix) && name.endsWith(extension))
            return readVersion(name.slice(prefix.length, name.length - extension.length));
    }
    return [];
}

// One above every version that the server folder holds, published or not, preview or not.
function nextVersion() {
    const highest = Math.max(0, ...publishedNames().flatMap(versionsIn));
    // The tool takes none above this one, so that a number is always left for the next.
    const lastVersion = 2 ** 31 - 2;
    if (highest >= lastVersion) {
        const last = highest === lastVersion ? "the last that the tool takes" : "the last there is";
        console.error(`build.mjs: ${assets} holds version ${highest}, ${last}, so none can follow it`);
        process.exit(1);
    }
    return highest + 1;
}

// Changes whenever anyone packs into the server folder or touches the install.
function publishedState() {
    const files = publishedNames().filter((name) => fs.statSync(`${assets}/${name}`).isFile());
    const digests = files.sort().map((name) => name + digestOf(`${assets}/${name}`));
    return md5(digests.join() + digestIfThere(`${folder}/install`));
}

function build() {
    fs.rmSync(game, { recursive: true, force: true });
    for (const name of ["game.json", "builtin", "content", "streaming"]) {
        fs.cpSync(path.join(sample, name), `${game}/${name}`, { recursive: true });
    }
    compileScripts();
    run("/usr/lib/jvm/default-java/bin/javac", "-d", `${game}/java`, path.join(sample, "android/SampleActivity.java"));
    writeLanguages();
}

// The last pack, so that a run with nothing changed neither compiles nor packs.
const stampFile = `${folder}/packed.json`;
function readStamp() {
    try {
        return JSON.parse(fs.readFileSync(stampFile, "utf8"));
    } catch {
        return {};
    }
}
const stamp = readStamp();
// The tool writes the typings and may pack differently from one build to the next.
const toolDigest = md5(fs.readFileSync(tool));
const compiler = fs.readFileSync(path.join(sample, "node_modules/typescript/package.json"));
const sources = md5(digestOf(sample, ["node_modules"]) + md5(compiler) + toolDigest);
const packedDigest = () => (fs.existsSync(game) ? md5(digestOf(game) + toolDigest) : "");

let packed = packedDigest();
if (sources !== stamp.sources || packed !== stamp.packed) {
    build();
    packed = packedDigest();
}
// A pack never reuses a version, so a release that was packed into the server folder by hand stays as it is,
// and clients that have a version never miss a change to it.
let version = stamp.version;
if (packed === stamp.packed && publishedState() === stamp.published) {
    console.log(`The sample is packed already, as version ${version}.`);
} else {
    version = nextVersion();
    run(tool, "pack", game, "--version", version, "--server", server, "--install", `${folder}/install`);
}
write(stampFile, JSON.stringify({ sources, packed, version, published: publishedState() }));
