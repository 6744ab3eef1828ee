// The player's files in the browser: the save and the settings folders are kept in the
// page's storage (IndexedDB). They are read back before the game starts, and written out
// after every save (the engine calls Module.persistFiles once a file is in place), when the
// page is hidden and when it goes away.
(function () {
  var folders = ['/home/web_user/.local/share/inkblade', '/home/web_user/.config/inkblade'];
  var syncing = false, again = false;

  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('Inkblade: cannot keep the save in this browser: ' + error);
      if (again) { again = false; persist(); }
    });
  }
  Module.persistFiles = persist;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    folders.forEach(function (folder) {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    });
    addRunDependency('inkblade-storage');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Inkblade: cannot read the save kept in this browser: ' + error);
      removeRunDependency('inkblade-storage');
    });
    // Ask the browser not to drop the save when space runs low.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);
})();
