#pragma once

class CVelunApp;

// The main window's commands that move whole networks: importing one from another tool's
// file as a new untitled document, exporting the open one for other tools, and laying it
// out automatically as one step of the edit history. The slow parts run off the UI thread.
void ImportNetworkAsked(CVelunApp& app);
void ExportNetworkAsked(CVelunApp& app);
void AutoLayoutNetwork(CVelunApp& app);
