import { translate } from "./texts.js";

const { Application, GameObject } = Native.Engine;

export function askToQuit(): void {
    const box = {
        title: translate("Quit"),
        content: translate("Do you want to leave the game?"),
        btnText: `${translate("Quit")}|${translate("Stay")}`,
    };
    Native.FixedMessageBox.Show(JSON.stringify(box), (confirmed) => confirmed && Application.Quit());
}

/** True when the player would try again. */
export function askToRetry(decline: string): Promise<boolean> {
    const box = {
        content: translate("Some of the game's files could not be downloaded. Try again?"),
        btnText: `${translate("Try again")}|${translate(decline)}`,
    };
    return new Promise((resolve) => Native.FixedMessageBox.Show(JSON.stringify(box), resolve));
}

export function showFailure(error: unknown): void {
    console.warn(error);
    const content = translate("That did not work. Is the server running?");
    Native.FixedMessageBox.Show(JSON.stringify({ content, btnText: translate("OK") }), null);
}

/** Closes the message box without an answer. False when none is open. */
export function dismissDialog(): boolean {
    const box = GameObject.Find("FixedMessageBox");
    if (box) GameObject.Destroy(box);
    return box !== null;
}
