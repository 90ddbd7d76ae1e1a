package sample;

import java.io.File;
import java.net.URISyntaxException;

/** Stands in for the activity of an Android package, and for the vendor's SDK behind it. */
public class SampleActivity {
    public static final SampleActivity currentActivity = new SampleActivity();

    /** The client supplies this: it calls a method of a scene object in the next frame. */
    static native void sendMessage(String object, String method, String text);

    /** Starts some work. As with a real SDK, the answer comes later and from another thread. */
    public int CallSDKFunc(String type, String json) {
        String answer = switch (type) {
            case "init" -> "{\"msgtype\": 1}";
            case "signIn" -> "{\"msgtype\": 2, \"player\": \"guest-" + ProcessHandle.current().pid() + "\"}";
            default -> throw new IllegalArgumentException("unknown call: " + type);
        };
        new Thread(() -> sendMessage("root", "onSdkMessage", answer)).start();
        return 0;
    }

    /** Answers at once; null for what it does not know. */
    public String GetValueBySdk(String type, String json) {
        return type.equals("runtime") ? "Java " + System.getProperty("java.version") : null;
    }

    public Assets getAssets() {
        return new Assets();
    }

    /** The package's assets are the install's streaming folder, which lies beside the classes. */
    public static class Assets {
        public String[] list(String path) throws URISyntaxException {
            File classes = new File(Assets.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            return new File(classes.getParentFile(), "streaming/" + path).list();
        }
    }
}
