// Scenario files and saved games: one line-oriented text format, seven sections in a
// fixed order (NAME, DESC, PARMS, MAP, UNIT, SIGN, REIN), read into and written from a
// scenario record.
#pragma once

#include <cstdio>

#include "state/bvf.h"

// Reads the file into scn, which is cleared first. 0 on success; -1 when the file cannot
// be opened or is no regular file; otherwise the failing section's code plus its offset
// (NAME -20, DESC -40, PARMS -10, MAP -20, UNIT -30, SIGN -40, REIN -50):
//   NAME  -23 no header, -24 no title line
//   DESC  -43 no header, -45 no "ENDDESC"
//   PARMS -13 no header, -14 a line missing, -12 not 8 fields, a map over 80 rows, 80
//         columns or 2000 hexes, or a turn outside 1..TURN_MAX, -15 no "ENDPARMS"
//   MAP   -23 no header, -22 not 6 fields, over 2000 entries, a hex off the map, or a
//         unit reference that names no unit of the UNIT section or a unit already placed,
//         -24 no "ENDMAP"
//   UNIT  -33 no header, -32 not 10 fields, over 200 units, a value outside its range
//         (the Ranges of bvf.h) or an id used twice, -34 no "ENDUNIT"
//   SIGN  -43 no header, -42 a line not "ONE", over 40 items or a bad item (over 30
//         lines), -44 no "ENDSIGN"
//   REIN  -53 no header, -52 a line not "RGROUP", over 120 groups, a bad group (over 20
//         units, a value outside its range, an entry hex off the map), -54 no "ENDREIN"
// On failure scn holds what was read up to the error and read_scnfile_fault tells why.
// After a good read the whole record goes to the trace.
int read_scnfile(const char* path, Scn* scn);

// As read_scnfile, from an open stream at its start (the caller closes it). Writes no
// trace.
int read_scnfile_fp(FILE* f, Scn* scn);

// Why the last read refused its file, for the message that reports it.
struct ScnFault {
    const char* section;  // "NAME" .. "REIN", or "" when the file could not be opened
    int line;             // the line to blame, from 1; 0 when it is the end of the file
    char what[96];        // what is wrong there
};
const ScnFault* read_scnfile_fault();

// The fault of the last read of file as one line: "'first.map', UNIT section, line 312:
// strength 13 is outside 0..12", or "'game.sav': No such file or directory".
void read_scnfile_why(const char* file, char* buf, int size);

// Writes scn to the file. 0 on success, -1 when the file cannot be created, -2 when
// writing it failed (a full disk, an I/O error).
int write_scnfile(const char* path, const Scn* scn);

// As write_scnfile, to an open stream (the caller closes it). 0, or -2 on a write error.
int write_scnfile_fp(FILE* f, const Scn* scn);

// ---- Section readers: 0, or the section's own code (-2 .. -5) ----------------

// A header line beginning with keyword (n characters compared), then one text line.
int read_string(FILE* f, const char* keyword, int n, char* text, int size);
// The two generated lines ("<C><L><g>" and the title, then an empty line), then the file's.
int read_desc(FILE* f, Desc* desc, const char* title);
int read_parms(FILE* f, Parms* parms);
int read_maplist(FILE* f, MapList* mpl, const Parms* parms);
// A UNIT section of the map's units into up to capacity units; *count is the number read.
// A line gives id, side, sp, ef, facing, type, cmove, mmove, mode and range; fire is 'n',
// smove and barrage 0. A number outside its range (bvf.h) or a mode other than n, f, t or
// none refuses the line with -2. The units of a group (read_rgroup) may have the id 0.
int read_unitlist(FILE* f, Unit* units, int16_t* count, int capacity);
int read_signlist(FILE* f, SignList* signl);
int read_signitem(FILE* f, SignItem* si);
int read_reinlist(FILE* f, RGroupList* reinl);
int read_rgroup(FILE* f, RGroup* rg);

// ---- Section writers ---------------------------------------------------------

void write_desc(FILE* f, const Desc* desc);
void write_parms(FILE* f, const Parms* parms);
void write_maplist(FILE* f, const MapList* mpl);
void write_unitlist(FILE* f, const Unit* units, int count);
void write_signlist(FILE* f, const SignList* signl);
void write_signitem(FILE* f, const SignItem* si);
void write_reinlist(FILE* f, const RGroupList* reinl);
void write_rgroup(FILE* f, const RGroup* rg);

// ---- Traces (written only while the trace is on) ------------------------------

void log_scn_file(const Scn* scn);
void log_parms(const Parms* parms);
void log_un_list(const Unit* units, int count);
void log_sign_list(const SignList* signl);
void log_rein_list(const RGroupList* reinl);
void log_sun_list(const GroupUnits* sunl);
