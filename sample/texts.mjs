// Every text that the player reads: its source text, as code and layouts spell it, and its translations.
// A language that has none shows the source text. tools/build.mjs makes the language documents from this.

export const languages = ["EN", "ZH"];

// Also built into the install, to be there before anything is downloaded. The client's own are Chinese.
export const boot = {
    "请稍候，正在进入游戏...": { EN: "Entering the game..." },
    "请稍候，正在进入游戏({0}%)": { EN: "Entering the game ({0}%)" },
    "请稍后,正在读取本地场景资源中....": { EN: "Reading the game's files..." },
    "请稍候，正在加载启动画面({0}%)": { EN: "Loading the start screen ({0}%)" },
    "请稍候，正在加载启动文件({0}%)": { EN: "Loading the scripts ({0}%)" },
    "加载更新列表失败，是否重试": { EN: "The list of updates could not be loaded. Try again?" },
    "加载启动画面失败，是否重试": { EN: "The start screen could not be loaded. Try again?" },
    "加载启动画面失败，请重试": { EN: "The start screen could not be loaded. Please try again." },
    "加载启动文件失败，是否重试": { EN: "The scripts could not be loaded. Try again?" },
    "检测到新版本（{0}）安装包需要下载，是否下载？": { EN: "Version {0} needs a new installer. Download it?" },
    "TODO: 暂不支持": { EN: "Not supported yet" },
    "Notice": { ZH: "提示" },
    "OK": { ZH: "确定" },
    "Cancel": { ZH: "取消" },
};

export const game = {
    // The frame
    "Veltrane sample": { ZH: "Veltrane 示例" },
    "Quit": { ZH: "退出" },
    "Stay": { ZH: "留下" },
    "Do you want to leave the game?": { ZH: "确定要离开游戏吗？" },
    "That did not work. Is the server running?": { ZH: "操作失败，请确认服务器正在运行。" },

    // Download
    "Download": { ZH: "下载" },
    "Fetch content when it is needed": { ZH: "按需获取游戏内容" },
    "These postcards are not in the install. They are fetched when you ask, and then kept on the device.": {
        ZH: "这些明信片不在安装包中。它们在需要时才下载，之后保存在设备上。",
    },
    "{0} of {1} KB": { ZH: "已下载 {0} KB，共 {1} KB" },
    "All {1} KB are on this device": { ZH: "全部 {1} KB 已在设备上" },

    // Language
    "Language": { ZH: "语言" },
    "Switch between English and Chinese": { ZH: "在英文和中文之间切换" },
    "Each language is a document that is downloaded when you choose it. Your choice is remembered.": {
        ZH: "每种语言都是一份文档，选择时才会下载。下次启动时仍会使用你选择的语言。",
    },

    // Sockets
    "Sockets": { ZH: "网络连接" },
    "Echo over TCP and WebSocket": { ZH: "通过 TCP 和 WebSocket 回显" },
    "Your message goes to the development server over three kinds of socket, and each brings it back.": {
        ZH: "你的消息会通过三种连接发往开发服务器，再由每种连接原样带回。",
    },
    "Hello, server!": { ZH: "你好，服务器！" },
    "Type a message": { ZH: "请输入消息" },
    "Send": { ZH: "发送" },
    "Event-style TCP": { ZH: "事件式 TCP" },
    "Echo: {0}": { ZH: "回显：{0}" },
    "Failed: {0}": { ZH: "失败：{0}" },

    // World
    "World": { ZH: "世界" },
    "A joystick, a scrolling camera and a minimap": { ZH: "摇杆、滚动镜头和小地图" },
    "Walk with the joystick, drag the island to look around, and tap the crystals to light them.": {
        ZH: "用摇杆行走，拖动小岛四处查看，点击水晶将它们点亮。",
    },
    "You": { ZH: "你" },
    "Crystals lit: {0} of {1}": { ZH: "已点亮水晶：{0} / {1}" },

    // Charts
    "Charts": { ZH: "图表" },
    "A radar chart and a QR code": { ZH: "雷达图和二维码" },
    "Attack": { ZH: "攻击" },
    "Defence": { ZH: "防御" },
    "Speed": { ZH: "速度" },
    "Magic": { ZH: "魔法" },
    "Luck": { ZH: "幸运" },
    "Roll another hero": { ZH: "换一位英雄" },
    "This code holds whatever you type below. Try it with your phone.": {
        ZH: "二维码的内容就是你在下方输入的文字。用手机扫一扫吧。",
    },

    // Safe area
    "Safe area": { ZH: "安全区域" },
    "Keep clear of notches and bars": { ZH: "避开刘海和手势条" },
    "A window has no notch, so pretend that it has. The game moves aside and fills the margins.": {
        ZH: "窗口没有刘海，不妨模拟一个。游戏界面会让出位置，并填满边缘。",
    },
    "A notch at the top": { ZH: "顶部有刘海" },
    "A gesture bar at the bottom": { ZH: "底部有手势条" },
    "No wider than 3 : 5": { ZH: "宽高比不超过 3 : 5" },
    "In use": { ZH: "使用区域" },
    "{0} × {1} of {2} × {3} pixels": { ZH: "{0} × {1} 像素，屏幕为 {2} × {3}" },

    // Platform
    "Platform": { ZH: "平台" },
    "The build, the device and its SDK": { ZH: "版本、设备与 SDK" },
    "One client behaves as four builds. With --platform android it talks to an SDK written in Java.": {
        ZH: "同一个客户端可作为四种平台运行。加上 --platform android 即可调用 Java 编写的 SDK。",
    },
    "Build": { ZH: "版本" },
    "System": { ZH: "系统" },
    "{0} {1}, content version {2}": { ZH: "{0} {1}，内容版本 {2}" },
    "None on this platform": { ZH: "此平台没有 SDK" },
    "Ready, on {0}": { ZH: "已就绪，运行于 {0}" },
    "Sign in": { ZH: "登录" },
    "Signed in as {0}": { ZH: "已登录：{0}" },
};
