// Compiles the sample and packs it into FOLDER/install and FOLDER/server.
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

const readIfThere = (file) => (fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "");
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

function digestOf(file) {
    if (!fs.statSync(file).isDirectory()) return md5(fs.readFileSync(file));
    const names = fs.readdirSync(file).sort();
    return md5(names.map((name) => name + digestOf(`${file}/${name}`)).join());
}

// Clients update when the version changes, so it rises exactly when what they download has changed.
function pack() {
    const digest = ["game.json", "content", "scripts"].map((name) => digestOf(`${game}/${name}`)).join();
    const published = Number(readIfThere(`${folder}/server/assets/android/version.txt`));
    const version = published > 0 && digest === readIfThere(`${folder}/packed.md5`) ? published : published + 1;
    run(tool, "pack", game, "--version", version, "--server", `${folder}/server`, "--install", `${folder}/install`);
    write(`${folder}/packed.md5`, digest);
}

fs.rmSync(game, { recursive: true, force: true });
for (const name of ["game.json", "builtin", "content", "streaming"]) {
    fs.cpSync(path.join(sample, name), `${game}/${name}`, { recursive: true });
}
compileScripts();
run("/usr/lib/jvm/default-java/bin/javac", "-d", `${game}/java`, path.join(sample, "android/SampleActivity.java"));
writeLanguages();
pack();
