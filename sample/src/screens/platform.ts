import { askToQuit } from "../frame/dialogs.js";
import type { View } from "../frame/view.js";

const { AndroidSdk, ResLoader, SystemSDK } = Native;
const { Application, Platform, SystemInfo } = Native.Engine;

export const title = "Platform";
export const summary = "The build, the device and its SDK";

// The "msgtype" of the messages that android/SampleActivity.java sends.
const enum Message {
    Ready = 1,
    SignedIn = 2,
}

export function open(view: View): void {
    const platform = Platform[Application.platform];
    view.setText("build", "{0} {1}, content version {2}", platform, Application.version, ResLoader.assetbundleVersion);
    view.setText("system", "{0}, {1} MB", SystemInfo.operatingSystem, SystemInfo.memorySize);
    view.onClick("quit", askToQuit);

    view.object("signIn").SetActive(Application.platform === Platform.Android);
    if (Application.platform !== Platform.Android) return view.setText("sdk", "None on this platform");

    SystemSDK.onMessage = (json) => {
        console.log(`SDK message ${json}`);
        const { msgtype, player } = JSON.parse(json);
        if (msgtype === Message.Ready) view.setText("sdk", "Ready, on {0}", AndroidSdk.GetValueBySdk("runtime", "{}"));
        if (msgtype === Message.SignedIn) view.setText("sdk", "Signed in as {0}", player);
    };
    view.onClose(() => (SystemSDK.onMessage = null));
    view.onClick("signIn", () => AndroidSdk.CallSDKFunc("signIn", "{}"));
    AndroidSdk.CallSDKFunc("init", "{}");
}
