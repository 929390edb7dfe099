#pragma once
//------------------------------------------------------------------------------
//  zFontMap: the data folder's map of face names to font files.
//
//  The content names Windows typefaces ("Arial", "Tahoma"); which face
//  fontconfig gives for such a name depends on the fonts a machine happens to
//  have (DejaVu Sans on a minimal system, Nimbus Sans once the URW fonts are
//  installed, and Nimbus lacks glyphs the content uses). The map fixes the
//  file drawn for each name it lists; fontconfig answers the others.
//
//  The map is a text file, "export/fonts.map" in the data folder:
//      # a comment
//      Arial = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
//      Arial = /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
//  A name may take several files (its regular and bold faces, the best of
//  which a font takes). A file name is absolute, starts with an assign, or is
//  relative to the map's folder. Blank lines and comments are skipped; a line
//  without "=", or with a file that holds no font, is logged and skipped.
//------------------------------------------------------------------------------

class zFontMap
{
public:
    // reads the map at path (assigns resolved) into the platform's font lookup; the number of
    // names mapped, -1 when the file cannot be read
    static int Load(const char* path);
    // the data folder's map: "proj:export/fonts.map", else "home:export/fonts.map". Read before
    // the first font loads and again when the data folder changes; without a map every name
    // goes to fontconfig
    static void LoadDataFolderMap();
};
