#pragma once

class ChangeHub;
class Connection;

// Feeds the hub from the SQLite connection: the rows each statement wrote,
// and whether another program committed, asked while the file is open.
void feedFromConnection(ChangeHub* hub, Connection* connection);
