import { showFailure } from "./dialogs.js";
import { translate } from "./texts.js";

const { Button, GameObject, TextGraphic } = Native.Engine;

/** An instance of a layout. Its elements go by the names that its ElementsMapper gives them. */
export class View {
    /** Work that goes on after a wait checks this before it touches an element. */
    isOpen = true;

    private readonly elements: Native.ElementsMapper;
    private readonly cleanUps: (() => void)[] = [];

    constructor(readonly root: Native.Engine.GameObject) {
        this.elements = root.GetComponent(Native.ElementsMapper)!;
    }

    object(name: string): Native.Engine.GameObject {
        return this.elements.GetElement(name) ?? this.lacks(name);
    }

    get<T extends Native.Engine.Component>(type: Native.Class<T>, name: string): T {
        return this.elements.GetElement(type, name) ?? this.lacks(`${name}:${type.name}`);
    }

    /** Makes a shown copy of an element that has an ElementsMapper of its own, as the last child of another. */
    copy(template: string, parent: string): View {
        const copy = GameObject.Instantiate(this.object(template), this.object(parent).transform, false);
        copy.SetActive(true);
        return new View(copy);
    }

    /** Shows a translated text. Does nothing once the view is closed. */
    setText(name: string, source: string, ...values: unknown[]): void {
        if (this.isOpen) this.get(TextGraphic, name).text = translate(source, ...values);
    }

    /** If the handler's promise is rejected, the player is told. */
    onClick(name: string, handler: () => void | Promise<void>): void {
        this.get(Button, name).onClick.AddListener(() => handler()?.catch(showFailure));
    }

    /** Repeats some work until the view is closed. */
    every(milliseconds: number, work: () => void): void {
        const timer = setInterval(work, milliseconds);
        this.onClose(() => clearInterval(timer));
    }

    /** For smooth motion, as timers run on fixed steps. The client has one such hook, so one use per screen. */
    everyFrame(work: (seconds: number) => void): void {
        Native.SystemSDK.onUpdate = () => work(Native.Engine.Time.deltaTime);
        this.onClose(() => (Native.SystemSDK.onUpdate = null));
    }

    onClose(cleanUp: () => void): void {
        this.cleanUps.push(cleanUp);
    }

    close(): void {
        this.isOpen = false;
        for (const cleanUp of this.cleanUps) cleanUp();
        GameObject.Destroy(this.root);
    }

    private lacks(name: string): never {
        throw new Error(`${this.root.name} has no element "${name}"`);
    }
}
