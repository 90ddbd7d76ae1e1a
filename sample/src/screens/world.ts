import { load } from "../frame/assets.js";
import { View } from "../frame/view.js";

const { Color, GameObject, Image, RawImage, RectTransform, SpriteRenderer, Vector2, Vector3 } = Native.Engine;

export const title = "World";
export const summary = "A joystick, a scrolling camera and a minimap";

// In world units from the middle of the island.
const crystalPlaces = [[-9.4, 0.9], [-6.2, -1.7], [-2.3, 1.5], [2.2, -1.6], [5.8, 1.3], [9.3, -0.8]];
const reach = { x: 10.2, y: 2.4 };
const walkingSpeed = 4.5;

const dark = new Color(0.59, 0.65, 0.78);
const lit = new Color(1, 0.74, 0.4);

const clamp = (value: number, limit: number) => Math.min(Math.max(value, -limit), limit);

export async function open(view: View): Promise<void> {
    const [layout] = await load("world/Island.prefab");
    if (!view.isOpen) return;
    const island = new View(layout.Instantiate(null, false)!);
    // The backdrop is an overlay, which would cover what the cameras draw.
    const backdrop = GameObject.Find("Backdrop")!;
    backdrop.SetActive(false);
    view.onClose(() => {
        island.close();
        backdrop.SetActive(true);
    });

    island.get(Native.RawImageCamera, "closeUp").target = view.get(RawImage, "picture");
    island.object("closeUp").SetActive(true);
    putOnMap(view.object("mapGround"), island.object("ground"), island);

    const thumb = view.get(RectTransform, "thumb");
    island.get(Native.CameraScrollControl, "camera").onProgressChange = (progress) => {
        if (view.isOpen) thumb.anchoredPosition = new Vector2(clamp(progress - 0.5, 0.5) * 100, 0);
    };

    placeCrystals(view, island);
    walkByJoystick(view, island);
}

function putOnMap(marker: Native.Engine.GameObject, thing: Native.Engine.GameObject, island: View): void {
    const follower = marker.GetComponent(Native.MinimapFollower)!;
    follower.heroTrans = island.object("hero").transform;
    follower.targetTrans = thing.transform;
}

function copyOf(template: Native.Engine.GameObject): Native.Engine.GameObject {
    const copy = GameObject.Instantiate(template, template.transform.parent, false);
    copy.SetActive(true);
    return copy;
}

function placeCrystals(view: View, island: View): void {
    const dots = new Map<Native.Engine.GameObject, Native.Engine.Image>();
    const shining = new Set<Native.Engine.GameObject>();
    const paint = () => {
        for (const [crystal, dot] of dots) {
            crystal.GetComponent(SpriteRenderer)!.color = dot.color = shining.has(crystal) ? lit : dark;
        }
        view.setText("score", "Crystals lit: {0} of {1}", shining.size, dots.size);
    };

    for (const [x, y] of crystalPlaces) {
        const crystal = copyOf(island.object("crystal"));
        const dot = copyOf(view.object("mapDot"));
        crystal.transform.position = new Vector3(x, y, 0);
        putOnMap(dot, crystal, island);
        dots.set(crystal, dot.GetComponent(Image)!);
    }
    paint();

    // The scroller takes the listener's drags, and leaves its taps to us.
    island.get(Native.InputListener, "camera").onClick = (crystal) => {
        if (!crystal) return;
        if (!shining.delete(crystal)) shining.add(crystal);
        crystal.GetComponent(Native.LumTweenScale)!.SetToStart();
        paint();
    };
}

function walkByJoystick(view: View, island: View): void {
    const hero = island.object("hero").transform;
    const scroller = island.get(Native.CameraScrollControl, "camera");
    const joystick = view.get(Native.JoystickListener, "joystick");

    let heading: Native.Engine.Vector2 | undefined;
    joystick.onJoystickBegin = () => scroller.StopMovement();
    joystick.onJoystickUpdate = (direction) => (heading = direction);
    joystick.onJoystickEnd = () => (heading = undefined);

    view.everyFrame((seconds) => {
        if (!heading) return;
        const step = walkingSpeed * joystick.joystickDegree * seconds;
        const { x, y } = hero.position;
        hero.position = new Vector3(clamp(x + heading.x * step, reach.x), clamp(y + heading.y * step, reach.y), 0);
        scroller.ScrollToPosition(Vector3.Lerp(scroller.transform.position, hero.position, 5 * seconds));
    });
}
