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
    "Some of the game's files could not be downloaded. Try again?": { ZH: "部分游戏文件下载失败，是否重试？" },
    "Try again": { ZH: "重试" },
    "Back": { ZH: "返回" },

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

    // Treasures
    "Tide gem": { ZH: "潮汐宝石" },
    "Hums when a storm is near": { ZH: "风暴将至时会低鸣" },
    "Night potion": { ZH: "夜视药水" },
    "See in the dark for an hour": { ZH: "一小时内看清黑暗" },
    "Harbour key": { ZH: "港口钥匙" },
    "Opens one door, once": { ZH: "只能开一次门" },
    "Keeper's shield": { ZH: "守护者之盾" },
    "Turns every third blow": { ZH: "每三次攻击格挡一次" },
    "Spare heart": { ZH: "备用之心" },
    "One more try": { ZH: "再来一次" },
    "Old coin": { ZH: "古钱币" },
    "Still good in the north": { ZH: "在北方仍可使用" },
    "Fallen star": { ZH: "陨落之星" },
    "Warm to the touch": { ZH: "摸上去还是温的" },

    // Chat
    "Chat": { ZH: "聊天" },
    "Styled text, stickers and links": { ZH: "富文本、表情与链接" },
    "HARBOUR GUILD": { ZH: "海港公会" },
    "This week's prize is a <link=star><color=#45dcb8>fallen star</color></link>.": {
        ZH: "本周的奖品是<link=star><color=#45dcb8>陨落之星</color></link>。",
    },
    "Try <b>tags</b> too": { ZH: "也试试 <b>标签</b>" },

    // Lists
    "Lists": { ZH: "列表" },
    "Tabs, paging and snapping": { ZH: "页签、翻页与吸附" },
    "Paging": { ZH: "翻页" },
    "Snapping": { ZH: "吸附" },
    "Maris": { ZH: "沧海星" },
    "One endless ocean": { ZH: "一片无尽的海洋" },
    "Ember": { ZH: "余烬星" },
    "Dunes that glow at night": { ZH: "沙丘在夜里发光" },
    "Rosa": { ZH: "蔷薇星" },
    "Clouds of coral dust": { ZH: "珊瑚色的尘云" },
    "Verda": { ZH: "翠林星" },
    "Forests from pole to pole": { ZH: "森林覆盖两极之间" },
    "Nivis": { ZH: "霜雪星" },
    "Ice, rings and silence": { ZH: "冰、星环与寂静" },

    // Effects
    "Effects": { ZH: "特效" },
    "Tweens, particles, trails and more": { ZH: "补间、粒子、拖尾等" },
    "Tweens": { ZH: "补间" },
    "Surfaces": { ZH: "材质" },
    "Scene": { ZH: "场景" },
    "Glide": { ZH: "滑入" },
    "Once": { ZH: "单次" },
    "PingPong": { ZH: "往返" },
    "Loop": { ZH: "循环" },
    "Forever": { ZH: "累加" },
    "Position": { ZH: "位置" },
    "Arc": { ZH: "弧线" },
    "Scale": { ZH: "缩放" },
    "Fill and colour": { ZH: "填充与颜色" },
    "Material colour": { ZH: "材质颜色" },
    "Material alpha": { ZH: "材质透明度" },
    "Shader value": { ZH: "着色器参数" },
    "Texture scroll": { ZH: "纹理滚动" },
    "Tile flipbook": { ZH: "网格序列帧" },
    "Rectangle flipbook": { ZH: "区域序列帧" },
    "Sprite flipbook": { ZH: "精灵序列帧" },
    "Fade": { ZH: "淡入淡出" },
    "A <color=#ffbd66>trail</color>, <color=#ff7a93>after-images</color> and <color=#45dcb8>stirred particles</color>. The star is a billboard: it faces the circling camera.": {
        ZH: "<color=#ffbd66>拖尾</color>、<color=#ff7a93>残影</color>和<color=#45dcb8>扰动的粒子</color>。星星是一块公告板，始终朝向环绕的相机。",
    },
    "Camera effect": { ZH: "相机特效" },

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

    // Diagnostics
    "Diagnostics": { ZH: "诊断" },
    "Crash reports and the developer console": { ZH: "崩溃报告与开发者控制台" },
    "Errors that nobody catches go to the report service. The console shows the log, the errors and a profiler.": {
        ZH: "未捕获的错误会发往报告服务。控制台可查看日志、错误和性能分析。",
    },
    "Raise an error": { ZH: "触发一个错误" },
    "Open the console": { ZH: "打开控制台" },
    "The hidden way in": { ZH: "隐藏入口" },
    "Tap the corners clockwise from the top left, then type the code sample@123. This works on every screen.": {
        ZH: "从左上角起顺时针点击四个角，再输入口令 sample@123。在任何界面都有效。",
    },
    "Error": { ZH: "错误" },
    "None so far": { ZH: "暂无" },
    "Raised. The server prints its report once, and then the log.": { ZH: "已触发。服务器会打印一次报告，随后是日志。" },
};
