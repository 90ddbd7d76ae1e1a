import { load } from "../frame/assets.js";
import type { View } from "../frame/view.js";

const { I18NMgr } = Native.I18N;

export const title = "Language";
export const summary = "Switch between English and Chinese";

export function open(view: View): void {
    for (const language of ["EN", "ZH"]) {
        view.object(`${language}Chosen`).SetActive(language === I18NMgr.crtLang);
        view.onClick(language, async () => {
            // SetLang stores the choice even if the document cannot be had, so that is fetched first.
            await load(`i18n/${language}.json`);
            // The frame hears of the change and opens this screen anew.
            I18NMgr.SetLang(language, () => Native.Engine.Preferences.Save());
        });
    }
}
