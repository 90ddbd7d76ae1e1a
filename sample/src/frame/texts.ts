/** Gives a text of texts.mjs in the player's language, with the values in place of {0}, {1} and so on. */
export function translate(source: string, ...values: unknown[]): string {
    // A caret keeps a value from being translated too.
    return Native.I18N.I18NMgr.TranslatePrintf(source, values.map((value) => `^${value}`));
}
