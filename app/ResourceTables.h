#pragma once

// Registers the application's strings, menus, keys, toolbar, pictures and dialog templates
// with the framework; called once at start-up.
void RegisterVelunResources();
