#pragma once

// The native methods through which the Java layer's payment services report back. The
// game core defines them; Java may call them from any thread.
extern "C" {
// com.nuvarotech.inapp.NuvaroPurchase.onNuvaroStatus(String, String): the maker's payment
// screen ended; status "PAY" with the result "SUCCESS", "CANCEL" or "FAIL".
void Java_com_nuvarotech_inapp_NuvaroPurchase_onNuvaroStatus(const char* status, const char* result);
} // extern "C"
