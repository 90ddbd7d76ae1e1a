package test;

public class TestActivity {
    public static final TestActivity currentActivity = new TestActivity();

    static native void sendMessage(String object, String method, String text);

    public static Calculator calculator() { return new Calculator(); }

    public int CallSDKFunc(String type, String json) {
        new Thread(() -> sendMessage("receiver", "OcCallAppBack", type + json)).start();
        return 0;
    }

    public String GetValueBySdk(String type, String json) { return type.isEmpty() ? null : type + "=" + json; }

    static class Calculator {
        private int total;

        public int add(int amount) { return total += amount; }
        public int add(String text) { return total += text.length(); }
        public boolean exceeds(float limit, boolean strictly) { return strictly ? total > limit : total >= limit; }
        public int fail() { throw new IllegalStateException("out of order"); }
    }
}
