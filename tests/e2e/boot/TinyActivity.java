public class TinyActivity {
    public static final TinyActivity currentActivity = new TinyActivity();

    static native void sendMessage(String object, String method, String text);

    // Sends the text back to the boot component, from another thread as an SDK would.
    public int CallSDKFunc(String type, String json) {
        new Thread(() -> sendMessage("root", "onSdkMessage", json)).start();
        return 0;
    }

    public TinyActivity getAssets() { return this; }

    public String[] list(String folder) { return new String[0]; }
}
