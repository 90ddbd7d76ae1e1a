import type { View } from "../frame/view.js";

const { Profiler, Tools } = Native.Game;

export const title = "Diagnostics";
export const summary = "Crash reports and the developer console";

export function open(view: View): void {
    Tools.SetCrashUserId("sample player");

    view.onClick("raise", () => {
        view.setText("status", "Raised. The server prints its report once, and then the log.");
        // Nobody catches it, so the client logs it, reports it and runs on.
        throw new Error("the diagnostics screen was asked to fail");
    });
    view.onClick("console", () => Tools.ShowLogPanel());

    // Something to look at in the console's profiler tab.
    view.every(100, () => {
        const numbers = measure("Shuffle", () => Float64Array.from({ length: 5000 }, Math.random));
        measure("Sort", () => numbers.sort());
    });
}

function measure<T>(section: string, work: () => T): T {
    Profiler.Ins.Push(section);
    try {
        return work();
    } finally {
        Profiler.Ins.Pop();
    }
}
