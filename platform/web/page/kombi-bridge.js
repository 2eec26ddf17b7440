// The functions the program calls in the page (platform/web/page.h and
// page_storage.h), linked into the program's script as a library. The
// terminal, the input queue and the panels are the page's script's
// (Module.kombi, kombi-page.js); only the waits suspend the program, and they
// are the imports Asyncify is told about (platform/web/web.cmake).
mergeInto(LibraryManager.library, {
  kombi_page_write: function(bytes, size) {
    Module.kombi.write(HEAPU8.slice(bytes, bytes + size));
  },
  kombi_page_input_waiting: function() {
    return Module.kombi.inputWaiting() ? 1 : 0;
  },
  kombi_page_wait_for_input: function(timeout_ms) {
    return Asyncify.handleSleep(function(wakeUp) { Module.kombi.waitForInput(timeout_ms, wakeUp); });
  },
  kombi_page_read_input: function(buffer, size) {
    const bytes = Module.kombi.readInput(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
  },
  kombi_page_drop_input: function() {
    Module.kombi.dropInput();
  },
  // A sleep of 0 ms is a turn of the event loop: a message to the page itself,
  // for a timer of 0 ms that a timer's callback sets waits 4 ms (and a program
  // taking a paste has its turns from a timer's callback).
  kombi_page_sleep: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (milliseconds > 0) return setTimeout(wakeUp, milliseconds);
      const turn = Module.kombiTurn || (Module.kombiTurn = new MessageChannel());
      turn.port1.onmessage = function() { wakeUp(); };
      turn.port2.postMessage(0);
    });
  },
  kombi_page_program_started: function(name) {
    Module.kombi.programStarted(UTF8ToString(name));
  },
  kombi_page_show_end: function(status, explanation) {
    Module.kombi.showEnd(status, UTF8ToString(explanation));
  },
  kombi_page_wait_for_restart: function() {
    return Asyncify.handleSleep(function(wakeUp) { Module.kombi.waitForRestart(wakeUp); });
  },

  // The user's files in the page's local storage. A page whose storage is
  // switched off, or full, throws: the answer says which.
  // The item's bytes into buffer (size bytes at most); the item's length, -1
  // when there is none, -2 when it cannot be read or holds a character beyond
  // 255, which no file of ours has.
  kombi_storage_read: function(name, buffer, size) {
    let text;
    try {
      text = window.localStorage.getItem('kombi/' + UTF8ToString(name));
    } catch (e) {
      return -2;
    }
    if (text === null) return -1;
    if (text.length > size) return text.length;
    for (let i = 0; i < text.length; i++) {
      const code = text.charCodeAt(i);
      if (code > 255) return -2;
      HEAPU8[buffer + i] = code;
    }
    return text.length;
  },
  // 0 when written, 1 when the storage is full, 2 when it refuses.
  kombi_storage_write: function(name, bytes, size) {
    let text = '';
    for (let i = 0; i < size; i++) text += String.fromCharCode(HEAPU8[bytes + i]);
    try {
      window.localStorage.setItem('kombi/' + UTF8ToString(name), text);
      return 0;
    } catch (e) {
      return e && e.name === 'QuotaExceededError' ? 1 : 2;
    }
  },
  // 0 when moved, -1 when there is no such item, 2 when the storage refuses.
  kombi_storage_move: function(from, to) {
    try {
      const storage = window.localStorage;
      const text = storage.getItem('kombi/' + UTF8ToString(from));
      if (text === null) return -1;
      storage.setItem('kombi/' + UTF8ToString(to), text);
      storage.removeItem('kombi/' + UTF8ToString(from));
      return 0;
    } catch (e) {
      return 2;
    }
  },
});
