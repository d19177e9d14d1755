#pragma once

class ChangeHub;
class RecordSet;

// Reads an open record set anew when another program may have changed its
// table. A set holding typing keeps it and its rows: the post's check for a
// row changed elsewhere decides then. This program's own writes are not read
// back: the set that wrote a row holds it already.
void followChangesElsewhere(RecordSet* records, ChangeHub* hub);
