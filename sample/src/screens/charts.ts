import type { View } from "../frame/view.js";

const { GameObject, InputField, RawImage } = Native.Engine;

export const title = "Charts";
export const summary = "A radar chart and a QR code";

export function open(view: View): void {
    showRadar(view);
    showCode(view);
}

function showRadar(view: View): void {
    const chart = view.get(Native.Game.UIPolygon, "chart");
    let talents = [0.9, 0.6, 0.8, 0.45, 0.7];
    view.onClick("roll", () => {
        talents = talents.map(() => 0.3 + 0.7 * Math.random());
    });
    view.everyFrame((seconds) => {
        talents.forEach((talent, axis) => {
            const gap = talent - chart.GetPercent(axis);
            if (Math.abs(gap) > 0.001) chart.SetPercent(axis, talent - gap * Math.exp(-10 * seconds));
        });
    });
}

function showCode(view: View): void {
    const image = view.get(RawImage, "code");
    const field = view.get(InputField, "message");
    // Each texture is ours to destroy.
    const discard = () => GameObject.Destroy(image.texture);
    const encode = () => {
        discard();
        image.texture = field.text ? Native.Barcode.EncodeString(field.text) : null;
    };
    field.onValueChanged.AddListener(encode);
    view.onClose(discard);
    encode();
}
