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
