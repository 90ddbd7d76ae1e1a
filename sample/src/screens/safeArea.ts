import type { View } from "../frame/view.js";

const { Rect, Screen, Toggle } = Native.Engine;

export const title = "Safe area";
export const summary = "Keep clear of notches and bars";

// As shares of the screen's height.
const notchHeight = 0.06;
const barHeight = 0.04;

export function open(view: View): void {
    // It is the frame that fits itself, so the title bar moves too.
    const fixer = view.root.GetComponentInParent(Native.UISafeAreaFixer)!;
    const [notch, bar, narrow] = ["notch", "bar", "narrow"].map((name) => view.get(Toggle, name));

    const pretend = () => {
        const top = notch.isOn ? Math.round(Screen.height * notchHeight) : 0;
        const bottom = bar.isOn ? Math.round(Screen.height * barHeight) : 0;
        fixer.useCustomSafeArea = notch.isOn || bar.isOn;
        fixer.customSafeArea = new Rect(0, bottom, Screen.width, Screen.height - top - bottom);
        fixer.useSafeAreaRatioLitmit = narrow.isOn;
    };
    for (const toggle of [notch, bar, narrow]) {
        toggle.onValueChanged.AddListener(() => {
            pretend();
            fixer.UpdateRect();
        });
    }
    fixer.onChangeBefore = pretend;

    const measure = () => {
        const { anchorMin: min, anchorMax: max } = fixer.safeAreaTransform!;
        const [width, height] = [(max.x - min.x) * Screen.width, (max.y - min.y) * Screen.height].map(Math.round);
        view.setText("size", "{0} × {1} of {2} × {3} pixels", width, height, Screen.width, Screen.height);
    };
    measure();
    view.every(100, measure);

    view.onClose(() => {
        fixer.onChangeBefore = null;
        fixer.useCustomSafeArea = fixer.useSafeAreaRatioLitmit = false;
        fixer.UpdateRect();
    });
}
