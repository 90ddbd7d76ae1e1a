// The globals that the start-up modules provide. Compile with "lib": ["ES2022"], without the DOM's.

declare var console: {
    log(...values: unknown[]): void;
    info(...values: unknown[]): void;
    debug(...values: unknown[]): void;
    warn(...values: unknown[]): void;
    error(...values: unknown[]): void;
    trace(...values: unknown[]): void;
    assert(holds: unknown, ...values: unknown[]): void;
};
/** Logs a thrown value as if nothing had caught it. */
declare function reportError(error: unknown): void;

/** Delays are milliseconds of real time. A timer fires at the first fixed step that finds it due. */
declare function setTimeout<A extends unknown[]>(callback: (...values: A) => void, delay?: number, ...values: A): number;
declare function setInterval<A extends unknown[]>(callback: (...values: A) => void, delay?: number, ...values: A): number;
declare function setImmediate<A extends unknown[]>(callback: (...values: A) => void, ...values: A): number;
declare function clearTimeout(id: number | undefined): void;
declare function clearInterval(id: number | undefined): void;
declare function clearImmediate(id: number | undefined): void;
declare function queueMicrotask(callback: () => void): void;
declare var performance: { now(): number };

declare class TextEncoder {
    encode(text?: string): Uint8Array<ArrayBuffer>;
}
declare class TextDecoder {
    constructor(encoding?: "utf-8");
    decode(bytes?: ArrayBufferView | ArrayBuffer): string;
}

interface BridgeEvents {
    /** A listener takes the place of the line in the log. */
    unhandledRejection(reason: unknown, promise: Promise<unknown>): void;
    dispose(): void;
}
declare var bridge: {
    on<E extends keyof BridgeEvents>(event: E, listener: BridgeEvents[E]): void;
    off<E extends keyof BridgeEvents>(event: E, listener: BridgeEvents[E]): void;
};

/** Loads a CommonJS module, counting from the root of the scripts. */
declare function require(specifier: string): any;
interface ImportMeta {
    url: string;
    require(specifier: string): any;
}

declare var global: typeof globalThis;
declare var process: {
    env: Record<string, string | undefined>;
    nextTick<A extends unknown[]>(callback: (...values: A) => void, ...values: A): void;
};

declare namespace Native {
    /** A native class itself, as in `AddComponent(Native.Engine.Camera)`. */
    type Class<T> = Function & { prototype: T };
    /** The holder for an out parameter: pass `{}` and read its `value` after the call. */
    type Out<T> = { value?: T };
}
