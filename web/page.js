// The page's side of the game (engine/platform/BrowserPage): fullscreen, new tabs, downloads,
// the file chooser, the safe area, and the sound that waits for the first touch.
//
// Browsers allow fullscreen, a new tab and a file chooser only for a gesture of the player.
// The game learns of a tap in the animation frame after it, outside the tap's DOM handler: a
// request that comes then runs at once while the browser still counts the tap as active
// (navigator.userActivation), and otherwise waits for the handler of the next press or key,
// where every browser allows it.
(function () {
  var waiting = [];
  var firstTapDone = false;
  var wantFullscreen = null;  // asked for and not answered yet: true or false
  var chosenFile = '';
  var chooser = null;
  var safeArea = null;
  var wasHidden = false;

  function warn(what, error) { console.warn('Inkblade: ' + what + ': ' + (error && error.message || error)); }

  function perform(action) {
    try {
      var result = action();
      if (result && result.catch) result.catch(function (error) { warn('the browser refused', error); });
    } catch (error) {
      warn('the browser refused', error);
    }
  }

  function whenAllowed(action) {
    if (navigator.userActivation && navigator.userActivation.isActive) perform(action);
    else waiting.push(action);
  }

  function fullscreenElement() { return document.fullscreenElement || document.webkitFullscreenElement || null; }

  function enterFullscreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) { wantFullscreen = null; return; }
    var asked = request.call(root, { navigationUI: 'hide' });
    if (!asked || !asked.then) return;
    return asked.then(function () {
      // Phones may turn to landscape by themselves once the page fills the screen.
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape').catch(function () {});
    }, function (error) { wantFullscreen = null; throw error; });
  }

  function leaveFullscreen() {
    var leave = document.exitFullscreen || document.webkitExitFullscreen;
    if (!fullscreenElement() || !leave) { wantFullscreen = null; return; }
    return leave.call(document);
  }

  function unlockSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended' && document.visibilityState === 'visible') context.resume();
  }

  // Every press or key of the player: a gesture the browser lets us act on.
  function onGesture(event) {
    unlockSound();
    if (!firstTapDone && (event.type === 'touchend' || event.pointerType === 'touch')) {
      firstTapDone = true;
      if (Module.page.fullscreenOnFirstTap && !fullscreenElement()) {
        wantFullscreen = true;
        perform(enterFullscreen);
      }
    }
    var actions = waiting;
    waiting = [];
    actions.forEach(perform);
  }
  ['pointerup', 'touchend', 'keyup'].forEach(function (type) { window.addEventListener(type, onGesture, true); });

  ['fullscreenchange', 'webkitfullscreenchange'].forEach(function (type) {
    document.addEventListener(type, function () { wantFullscreen = null; });
  });

  // A hidden tab pauses the game and makes no sound (the frames stop, the sound callback
  // would not).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') wasHidden = true;
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (document.visibilityState === 'hidden') context.suspend();
    else if (navigator.userActivation ? navigator.userActivation.hasBeenActive : firstTapDone) context.resume();
  });

  function readSafeArea() {
    var probe = document.getElementById('safe-area');
    if (!probe) return [0, 0, 0, 0];
    var style = getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    return ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'].map(function (side) {
      return (parseFloat(style[side]) || 0) * ratio;
    });
  }
  ['resize', 'orientationchange'].forEach(function (type) { window.addEventListener(type, function () { safeArea = null; }); });

  Module.page = {
    fullscreenOnFirstTap: true,
    fullscreen: function (on) {
      wantFullscreen = on;
      if (on) whenAllowed(enterFullscreen);
      else perform(leaveFullscreen);
    },
    isFullscreen: function () { return wantFullscreen !== null ? wantFullscreen : !!fullscreenElement(); },
    openTab: function (url) {
      whenAllowed(function () { window.open(url, '_blank', 'noopener,noreferrer'); });
    },
    download: function (name, bytes) {
      whenAllowed(function () {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      });
    },
    chooseFile: function (accept, maxBytes) {
      if (!chooser) {
        chooser = document.createElement('input');
        chooser.type = 'file';
        chooser.style.display = 'none';
        document.body.appendChild(chooser);
      }
      chooser.accept = accept;
      chooser.value = '';
      chooser.onchange = function () {
        var file = chooser.files && chooser.files[0];
        if (!file) return;
        file.slice(0, maxBytes + 1).arrayBuffer().then(function (buffer) {
          FS.writeFile('/tmp/chosen-file', new Uint8Array(buffer));
          chosenFile = '/tmp/chosen-file';
        }, function (error) { warn('cannot read ' + file.name, error); });
      };
      whenAllowed(function () { chooser.click(); });
    },
    takeWasHidden: function () {
      var hidden = wasHidden;
      wasHidden = false;
      return hidden;
    },
    takeChosenFile: function () {
      var taken = chosenFile;
      chosenFile = '';
      return taken;
    },
    safeArea: function () {
      if (!safeArea) safeArea = readSafeArea();
      return safeArea;
    },
  };
})();
