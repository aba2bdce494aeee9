// The stored settings live in the browser's IndexedDB: the folder is mounted before main()
// runs and filled from the database first, so the game reads last visit's settings.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/zeltrix-data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('zeltrix-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('zeltrix: stored settings could not be read: ' + error);
    }
    removeRunDependency('zeltrix-storage');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module.zeltrixPersist = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.warn('zeltrix: settings could not be stored: ' + error);
      }
      if (again) {
        again = false;
        Module.zeltrixPersist();
      }
    });
  };
  var persistNow = function () {
    if (typeof FS !== 'undefined' && Module.calledRun) {
      Module.zeltrixPersist();
    }
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      persistNow();
    }
  });
  window.addEventListener('pagehide', persistNow);
})();
