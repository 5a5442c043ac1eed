#pragma once

// Native build only: the resources/ files linked into the program (generated table,
// ended by an entry with id -1).
struct EmbeddedResource {
    int id;
    const unsigned char* data;
    unsigned long size;
};

extern const EmbeddedResource embeddedResources[];
