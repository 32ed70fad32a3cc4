# SQLite compiled from its single-file source for WebAssembly: one thread, no extensions to load.
set(TESSERA_SQLITE_DIR "" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${TESSERA_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "TESSERA_SQLITE_DIR must hold sqlite3.c (scripts/web-deps.sh makes it)")
endif()
add_library(tessera_sqlite STATIC "${TESSERA_SQLITE_DIR}/sqlite3.c")
target_include_directories(tessera_sqlite SYSTEM PUBLIC "${TESSERA_SQLITE_DIR}")
target_compile_definitions(tessera_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED SQLITE_DQS=0
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_PROGRESS_CALLBACK)
target_compile_options(tessera_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS tessera_sqlite)
