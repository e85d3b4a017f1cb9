// Heap text with a cached length, a five-byte field insert, and fixed-point
// number text.
#pragma once
#include <stddef.h>

class String {
public:
    char* char_ptr;
    int length;

    String(const char* text);
    String(String* text);
    String(const String& Other_String);
    explicit String(int size);
    ~String();
    String& operator=(const String& other);

    String operator+(String& Arg);
    String operator+(const char* cp);
    int Get_len();
    void INSERT_CHAR(int atposition, char character);
    void DELETE_CHAR(int atposition);

private:
    size_t room;  // characters the buffer holds, terminator included

    void make(int size);
};

void charinstrat(unsigned char c, unsigned char* str, int p);
char* dtoa(double num, char* str, int ndig);
