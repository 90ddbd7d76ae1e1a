import { defineGlobals, host } from "./init.mjs";

// What network code expects of a browser. The only encoding is UTF-8.
class TextEncoder {
    encode(text = "") {
        return host.Encode(String(text));
    }
}

class TextDecoder {
    constructor(encoding = "utf-8") {
        if (!/^utf-?8$/i.test(encoding)) throw new RangeError(`the encoding ${encoding} is not supported`);
    }

    decode(bytes = null) {
        return host.Decode(bytes);
    }
}

defineGlobals({ TextEncoder, TextDecoder, performance: { now: () => host.Now() } });
