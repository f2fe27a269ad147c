// The practice hangman game: screens, rules and drawing. Every pixel of the canvas comes from a
// sprite of sprites/ drawn at an integer position; the positions come from layout.js, which
// tools/art generates from the same table it cuts the program's templates with.
"use strict";
(function () {
  const L = LAYOUT;
  const T = L.tile;
  const W = L.words;
  const CANVAS_TOP = 12;
  const SCREENS = ["start", "dialog1", "dialog2", "board", "over"];
  const OVER_PLACES = { "0": 0, "1": 1, "2": 2, "yellow": 3 };
  const YELLOW = 3;

  // ---- parameters -------------------------------------------------------------------------
  const params = new URLSearchParams(window.location.search);

  // mulberry32: small, seedable, the same sequence in every browser.
  function makeRng(seed) {
    let a = seed >>> 0;
    return function () {
      a = (a + 0x6d2b79f5) >>> 0;
      let t = a;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }
  const seedText = params.get("seed");
  const seed = seedText !== null && /^\d{1,15}$/.test(seedText) ? Number(seedText) % 4294967296
                                                                 : Date.now() % 4294967296;
  const rng = makeRng(seed);
  const randInt = (n) => Math.floor(rng() * n);

  function parseWords(text) {
    if (text === null) return null;
    const words = text.toLowerCase().split(",")
      .filter((w) => /^[a-z]+$/.test(w) && w.length >= W.minLength && w.length <= W.maxLength)
      .slice(0, W.maxWords);
    return words.length > 0 ? words : null;
  }
  function parseLetters(text) {
    let out = "";
    for (const c of (text || "").toLowerCase()) {
      if (c >= "a" && c <= "z" && !out.includes(c)) out += c;
    }
    return out;
  }

  let pendingWords = parseWords(params.get("words"));
  let pendingGuessed = parseLetters(params.get("guessed"));
  const stillScreen = SCREENS.includes(params.get("screen")) ? params.get("screen") : null;
  const forceColumn = params.get("column") === "1";
  const stillHover = stillScreen !== null && params.get("hover") === "1";
  const overPlace = Object.prototype.hasOwnProperty.call(OVER_PLACES, params.get("over"))
                    ? OVER_PLACES[params.get("over")] : null;

  const wordList = WORDS.filter((w) => w.length >= W.minLength && w.length <= W.maxLength);

  // ---- the game ---------------------------------------------------------------------------
  const stats = { games: 0, won: 0, tokens: 0, stray: 0, presses: 0 };
  // presses=1: the title counts every press on the canvas too, still screens included, for a
  // test that a program sends none.
  const countPresses = params.get("presses") === "1";
  const game = { screen: "start", words: [], guessed: "", column: false, over: 0, hover: false };

  function newPuzzle() {
    const columnRoll = rng();
    const count = 1 + randInt(W.maxWords);
    game.column = forceColumn || columnRoll < 0.2;
    const placeRoll = randInt(4);
    game.over = overPlace !== null ? overPlace : placeRoll;
    let words = [];
    if (pendingWords !== null) {
      words = pendingWords;
      pendingWords = null;
    } else {
      for (let i = 0; i < count; ++i) words.push(wordList[randInt(wordList.length)]);
    }
    if (game.column) words = words.slice(0, 1);
    game.words = words;
    game.guessed = pendingGuessed;
    pendingGuessed = "";
  }

  const inPuzzle = (c) => game.words.some((w) => w.includes(c));
  const wrongCount = () => [...game.guessed].filter((c) => !inPuzzle(c)).length;
  const solved = () => game.words.every((w) => [...w].every((c) => game.guessed.includes(c)));
  const finished = () => solved() || wrongCount() >= L.maxWrong;

  function tokensWon() {
    if (!solved()) return 0;
    const letters = game.words.reduce((n, w) => n + w.length, 0);
    return 10 + 2 * letters + 5 * (L.maxWrong - wrongCount());
  }

  function updateTitle() {
    document.title = "Hangman Practice - games " + stats.games + " won " + stats.won +
                     " tokens " + stats.tokens + " stray " + stats.stray +
                     (countPresses ? " presses " + stats.presses : "");
  }

  function enterBoard() {
    game.screen = "board";
    if (finished()) endGame();
  }

  function endGame() {
    game.screen = "over";
    stats.games += 1;
    if (solved()) stats.won += 1;
    stats.tokens += tokensWon();
  }

  function nextGame() {
    const toStart = rng() < 0.5;
    newPuzzle();
    game.screen = toStart ? "start" : "dialog1";
  }

  function play(letter) {
    game.guessed += letter;
    if (finished()) endGame();
  }

  // ---- geometry (mirrors tools/art/PracticeLayout.cpp) -------------------------------------
  function wordJitter(word, row) {
    let h = 0;
    for (const c of word) h = (h * 31 + c.charCodeAt(0)) % 9973;
    return (h + 17 * row) % (2 * W.jitter + 1) - W.jitter;
  }

  function tileBoxes(words, column) {
    const out = [];
    if (column) {
      const n = words.length > 0 ? words[0].length : 0;
      const left = W.centreX - Math.floor(T.white / 2) - (n - 1);
      const top = W.columnTop + (W.maxLength - n) * W.columnTopStep;
      const tiles = [];
      for (let k = 0; k < n; ++k) {
        tiles.push({ x: left + T.columnDrift * k - 1, y: top + T.columnPitch * k - 1 });
      }
      out.push(tiles);
      return out;
    }
    const m = words.length;
    const firstTop = W.top + (W.maxWords - m) * Math.floor(W.rowPitch / 2);
    for (let i = 0; i < m; ++i) {
      const n = words[i].length;
      const width = T.rowPitch * (n - 1) + T.white;
      const left = W.centreX - Math.floor(width / 2) + wordJitter(words[i], i);
      const highest = firstTop + W.rowPitch * i;
      const tiles = [];
      for (let k = 0; k < n; ++k) {
        const top = highest + T.rowRise * (n - 1 - k);
        tiles.push({ x: left + T.rowPitch * k - 1, y: top - 1 });
      }
      out.push(tiles);
    }
    return out;
  }

  function letterCell(i) {
    const cw = L.letters.cellWidth;
    const ch = L.letters.cellHeight;
    return { x: L.letters.a.x + (i % 13) * cw - Math.floor(cw / 2),
             y: L.letters.a.y + Math.floor(i / 13) * ch - Math.floor(ch / 2), w: cw, h: ch };
  }

  const inside = (p, b) => p.x >= b.x && p.x < b.x + b.w && p.y >= b.y && p.y < b.y + b.h;

  // The button of the current screen, or null.
  function screenButton() {
    switch (game.screen) {
      case "start": return L.startButton;
      case "dialog1": return L.dialog1.ok;
      case "dialog2": return L.dialog2.ok;
      case "over": return game.over === YELLOW ? L.nextButton : L.overOk[game.over];
      default: return null;
    }
  }

  // ---- drawing ----------------------------------------------------------------------------
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  // smooth=1: at a display scale the browser smooths the canvas, as on a site that does not ask
  // for pixelated scaling.
  if (params.get("smooth") === "1") canvas.style.imageRendering = "auto";
  const images = {};

  function sprite(name, dx, dy, sx, sy, w, h) {
    const s = L.sprites[name];
    if (w === undefined) { sx = 0; sy = 0; w = s.width; h = s.height; }
    ctx.drawImage(images[name], sx, sy, w, h, dx, dy, w, h);
  }

  function drawBoard() {
    sprite("board-bg", 0, 0);
    const wrong = Math.min(wrongCount(), L.maxWrong);
    const hm = L.hangman;
    sprite("hangman", hm.x, hm.y, wrong * hm.w, 0, hm.w, hm.h);
    const lost = game.screen === "over" && !solved();
    const boxes = tileBoxes(game.words, game.column);
    boxes.forEach((tiles, i) => tiles.forEach((b, k) => {
      const letter = game.words[i][k];
      const index = letter.charCodeAt(0) - 97;
      let frame = T.blankFrame;
      if (game.guessed.includes(letter)) frame = T.blueFrame + index;
      else if (lost) frame = T.redFrame + index;
      sprite("tiles", b.x, b.y, frame * T.size, 0, T.size, T.size);
    }));
    for (let i = 0; i < 26; ++i) {
      const used = game.guessed.includes(String.fromCharCode(97 + i));
      const cell = letterCell(i);
      const frame = used ? L.letters.usedFrame : i;
      sprite("letters", cell.x, cell.y, frame * cell.w, 0, cell.w, cell.h);
    }
  }

  function drawResult() {
    sprite(solved() ? "panel-won" : "panel-lost", L.overPanel.x, L.overPanel.y);
    const number = String(tokensWon());
    const area = L.resultArea[game.over];
    let width = 0;
    for (const c of number) width += L.digits.width[c.charCodeAt(0) - 48];
    let x = area.left + Math.floor((area.right - area.left + 1 - width) / 2);
    const y = area.top + L.resultDigitsTop;
    const height = L.sprites.digits.height;
    for (const c of number) {
      const d = c.charCodeAt(0) - 48;
      sprite("digits", x, y, L.digits.x[d], 0, L.digits.width[d], height);
      x += L.digits.width[d];
    }
    sprite("label-tokens", area.right + 3, y + 1);
    const hover = game.hover ? "-hover" : "";
    if (game.over === YELLOW) sprite("btn-next" + hover, L.nextButton.x, L.nextButton.y);
    else sprite("ok-over" + game.over + hover, L.overOk[game.over].x, L.overOk[game.over].y);
  }

  function draw() {
    const hover = game.hover ? "-hover" : "";
    switch (game.screen) {
      case "start":
        sprite("start-bg", 0, 0);
        sprite("btn-start" + hover, L.startButton.x, L.startButton.y);
        break;
      case "dialog1":
      case "dialog2":
        drawBoard();
        sprite(game.screen, L[game.screen].box.x, L[game.screen].box.y);
        sprite("ok-" + game.screen + hover, L[game.screen].ok.x, L[game.screen].ok.y);
        break;
      case "board":
        drawBoard();
        break;
      case "over":
        drawBoard();
        drawResult();
        break;
    }
  }

  // ---- input ------------------------------------------------------------------------------
  let canvasLeft = 0;
  function place() {
    canvasLeft = Math.max(0, Math.floor((window.innerWidth - L.canvas.width) / 2));
    canvas.style.left = canvasLeft + "px";
    canvas.style.top = CANVAS_TOP + "px";
  }

  const canvasPoint = (e) => ({ x: Math.floor(e.clientX) - canvasLeft,
                                y: Math.floor(e.clientY) - CANVAS_TOP });

  function setHover(on) {
    if (on !== game.hover) {
      game.hover = on;
      draw();
    }
  }

  function onMove(e) {
    if (stillHover) return;
    const button = screenButton();
    setHover(button !== null && inside(canvasPoint(e), button));
  }

  // Returns whether the click hit something that takes it.
  function onClick(p) {
    const button = screenButton();
    if (button !== null && inside(p, button)) {
      switch (game.screen) {
        case "start": game.screen = "dialog1"; break;
        case "dialog1": game.screen = "dialog2"; break;
        case "dialog2": enterBoard(); break;
        case "over": nextGame(); break;
      }
      return true;
    }
    if (game.screen === "board") {
      for (let i = 0; i < 26; ++i) {
        const letter = String.fromCharCode(97 + i);
        if (inside(p, letterCell(i)) && !game.guessed.includes(letter)) {
          play(letter);
          return true;
        }
      }
    }
    return false;
  }

  function onDown(e) {
    if (countPresses) {
      stats.presses += 1;
      updateTitle();
    }
    if (e.button !== 0 || stillScreen !== null) return;
    if (!onClick(canvasPoint(e))) stats.stray += 1;
    const button = screenButton();
    game.hover = button !== null && inside(canvasPoint(e), button);
    draw();
    updateTitle();
  }

  // ---- start ------------------------------------------------------------------------------
  function start() {
    newPuzzle();
    if (stillScreen !== null) {
      game.screen = stillScreen;
      if (stillScreen === "over" && !finished()) {
        // A still game-over screen shows the game won with the letters still missing.
        for (const w of game.words) for (const c of w) if (!game.guessed.includes(c)) game.guessed += c;
      }
    }
    game.hover = stillHover;
    place();
    draw();
    updateTitle();
    window.addEventListener("resize", place);
    document.addEventListener("mousemove", onMove);
    document.addEventListener("mousedown", onDown);
    document.addEventListener("mouseleave", () => setHover(false));
    document.addEventListener("contextmenu", (e) => e.preventDefault());
  }

  ctx.imageSmoothingEnabled = false;
  const names = Object.keys(L.sprites);
  let loaded = 0;
  for (const name of names) {
    const img = new Image();
    img.onload = () => { if (++loaded === names.length) start(); };
    img.src = L.sprites[name].file;
    images[name] = img;
  }
})();
