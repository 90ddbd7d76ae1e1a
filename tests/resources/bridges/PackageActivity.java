public class PackageActivity {
    public static final PackageActivity currentActivity = new PackageActivity();

    public PackageActivity getAssets() { return this; }

    public String[] list(String folder) { return new String[] {folder + "loadingpage.jpg"}; }
}
