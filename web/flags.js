// A few of the game's command-line options can be given in the page's address, for tests and
// for trying a stage on a phone: ?autoplay&steady&scene=Main&seed=7&level=0. Only these names pass,
// and only values of their own shape; anything else in the address is ignored, so a link
// can never hand the game an option that reads or writes a file.
(function () {
  var flags = {
    autoplay: { pattern: /^(|1|true)$/, option: function () { return ['--autoplay']; } },
    steady: { pattern: /^(|1|true)$/, option: function () { return ['--steady']; } },
    scene: { pattern: /^[A-Za-z][A-Za-z0-9_]{0,39}$/, option: function (v) { return ['--scene', v]; } },
    seed: { pattern: /^\d{1,10}$/, max: 4294967295, option: function (v) { return ['--seed', v]; } },
    level: { pattern: /^\d{1,3}$/, option: function (v) { return ['--level', v]; } },
  };

  function fromAddress(search) {
    var args = [];
    var seen = {};
    new URLSearchParams(search).forEach(function (value, name) {
      var flag = Object.prototype.hasOwnProperty.call(flags, name) ? flags[name] : null;
      if (!flag || seen[name] || !flag.pattern.test(value)) return;
      if (flag.max !== undefined && Number(value) > flag.max) return;
      seen[name] = true;
      args = args.concat(flag.option(value));
    });
    return args;
  }

  Module.optionsFromAddress = fromAddress;
  Module.arguments = (Module.arguments || []).concat(fromAddress(window.location.search));
})();
