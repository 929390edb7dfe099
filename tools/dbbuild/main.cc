// Builds an SQLite database file from SQL text files: brinholt_dbbuild <output> <sql file>...
//
// The statements of all files run in one transaction on a new file beside the output,
// which then replaces the output: a failed build leaves no half-built database. The
// first failing statement is reported with its file and SQLite's message.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sqlite3.h>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <output.db> <statements.sql>...\n", argv[0]);
        return 2;
    }
    std::string output = argv[1];
    std::string temp = output + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK)
    {
        std::fprintf(stderr, "dbbuild: cannot create '%s': %s\n", temp.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 2; ok && (i < argc); i++)
    {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "dbbuild: cannot read '%s'\n", argv[i]);
            ok = false;
            break;
        }
        std::stringstream text;
        text << in.rdbuf();
        char* error = nullptr;
        if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        {
            std::fprintf(stderr, "dbbuild: %s: %s\n", argv[i], error ? error : "unknown error");
            sqlite3_free(error);
            ok = false;
        }
    }
    ok = ok && (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK);
    // rewritten compactly: the pages hold no free space left behind by the order the statements
    // ran in, so every save made from the file lays its pages out alike
    ok = ok && (sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK);
    if (sqlite3_close(db) != SQLITE_OK)
    {
        ok = false;
    }
    if (!ok || (std::rename(temp.c_str(), output.c_str()) != 0))
    {
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
