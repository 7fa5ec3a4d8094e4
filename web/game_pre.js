// Joined to the start of game.js at link time. In a page: the saved-data folder lives on the
// page's persistent storage, read in before the game starts and written back after each save
// (runtime/web/SavedDataSync.cpp). Under node (the test runner) the folder stays in memory.
// The page's test hooks read the trace file and the state of the saved data.
// Under node the loader's streaming path would fetch game.wasm by URL; it reads the file instead.
if (typeof window === "undefined" && typeof process === "object" && typeof fetch === "function") {
  globalThis.fetch = undefined;
}
// The program's own path, from which it finds the designer data packed beside it (/data).
Module.thisProgram = "/game";
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof window === "undefined" || typeof indexedDB === "undefined") return;
  var folder = "/home/web_user/.local/share/sticker-drop";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  Module.savedDataMounted = true;
  addRunDependency("saved-data");
  FS.syncfs(true, function (error) {
    if (error) console.error("the saved data could not be read: " + error);
    removeRunDependency("saved-data");
  });
});
// Text of a file the game wrote (the trace), or null when there is none yet.
Module.readTextFile = function (path) {
  try {
    return FS.readFile(path, { encoding: "utf8" });
  } catch (error) {
    return null;
  }
};
// A file the game wrote, as base64 (the saved data), or null when there is none.
Module.readFileBase64 = function (path) {
  try {
    var bytes = FS.readFile(path), text = "";
    for (var i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    return btoa(text);
  } catch (error) {
    return null;
  }
};
// Writes still on their way to the persistent storage.
Module.pendingSaves = function () {
  return Module.savedDataSyncs || 0;
};
