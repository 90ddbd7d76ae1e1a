import { showTreasure, treasures } from "../frame/treasures.js";
import type { View } from "../frame/view.js";

const { InputField, LayoutElement, ScrollRect } = Native.Engine;

export const title = "Chat";
export const summary = "Styled text, stickers and links";

const link = (name: string, label: string) => `<url=${name}><color=#45dcb8><u>${label}</u></color></url>`;

// Sender and text; the player's own have no sender. A name in square brackets is a sticker: see the layout's atlas.
const history = [
    ["Mira", "Welcome [smile] Use <b>bold</b>, <i>italics</i> or <color=#ffbd66>gold</color>\nand <u>underline</u> what matters."],
    ["小雨", `我找到了[gem]${link("gem", "潮汐宝石")}！今晚八点半大家在Harbour Town集合，一起去打Boss，别忘了带上药水。`],
    ["", "Count me in [heart] 我也去！"],
    ["Tom", `Selling a ${link("shield", "Keeper's shield")} for <s>900</s> <b>650</b>[coin]\nTap the link to have a look.`],
    ["", "太贵了，500[coin]怎么样？"],
];

// A UIText breaks its lines anywhere but before these. With the letters among them, Latin words stay whole.
const letters = "abcdefghijklmnopqrstuvwxyz0123456789";
const marks = "'.,:;!?)，。、：；！？）》”…";
Native.UIText.UpdateLineBreakingFollowingCharacters(letters + letters.toUpperCase() + marks);

export function open(view: View): void {
    const input = view.get(InputField, "input");
    const preview = view.copy("treasure", "preview");

    function follow(url: string): void {
        // Players can type links too.
        if (!Object.hasOwn(treasures, url)) return;
        showTreasure(preview, url);
        // Its tween starts over whenever it is enabled.
        view.object("preview").SetActive(false);
        view.object("preview").SetActive(true);
    }

    function post(sender: string, markup: string): void {
        const message = view.copy(sender ? "theirs" : "mine", "messages");
        if (sender) message.setText("sender", sender);
        const text = message.get(Native.UIText, "text");
        text.text = markup;
        // The text has wrapped at its width in the layout. The bubble shrinks to the longest line.
        message.get(LayoutElement, "text").preferredWidth = text.preferredWidth + 1;
        message.get(Native.UITextUrl, "text").onUrlClick = follow;
        view.get(ScrollRect, "log").verticalNormalizedPosition = 0;
    }

    function send(): void {
        if (input.text.trim()) post("", input.text);
        input.text = "";
        input.ActivateInputField();
    }

    for (const [sender, markup] of history) post(sender, markup);
    view.get(Native.MeshTextLink, "notice").onUrlClick = follow;
    input.onSubmit.AddListener(send);
    view.onClick("send", send);
    for (const name of ["smile", "heart", "gem", "coin"]) {
        const sticker = view.copy("sticker", "stickers");
        sticker.get(Native.UIText, "picture").text = `[${name}]`;
        sticker.onClick("button", () => {
            input.text += `[${name}]`;
            input.ActivateInputField();
        });
    }
}
