// Must compile against the typings, with an error on exactly the marked lines.
const { GameObject, KeyCode, Input, Toggle, Transform, Vector2 } = Native.Engine;

const box = new GameObject("box");
box.transform.localPosition = { x: 1, y: 2, z: 3 };
box.AddComponent(Toggle).onValueChanged.AddListener((isOn) => box.SetActive(isOn));
const height: number | undefined = box.GetComponent(Transform)?.position.y;
setTimeout((text) => console.log(text.length, height, Input.GetKey(KeyCode.Escape)), 10, "later");
GameObject.Destroy(box);

// @ts-expect-error: it may be missing
GameObject.Find("box").SetActive(true);
// @ts-expect-error: not a component
box.AddComponent(GameObject);
// @ts-expect-error: another record
box.transform.position = new Vector2(1, 2);
// @ts-expect-error: read only
box.activeSelf = false;
// @ts-expect-error: no constructor
new Transform();

export {};
