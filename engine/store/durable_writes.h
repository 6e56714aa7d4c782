// What makes a committed write durable, one file per target. On the desktop SQLite's own
// sync does (synchronous=FULL): nothing more to do. In the browser the save file lives in
// emscripten's IndexedDB file system, whose files reach the browser's storage only when
// synced: each committed write asks the page to sync (web/site/page.js coalesces them, one
// sync under way and at most one more after it), and the page syncs again when it is hidden
// or closed.
#pragma once

namespace engine {

void writesCommitted();

}  // namespace engine
