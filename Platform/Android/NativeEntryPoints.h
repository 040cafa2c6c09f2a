#pragma once

// The native methods that the Android application's Java layer calls in the game core.
// On a phone they are JNI symbols; here they are plain functions that the launcher and
// the tests call in Java's place (the JNI environment and object arguments are left out).
// The game core defines them; the platform layer only declares the contract.
//
// Java may call them from any thread; each one says what it touches.
extern "C" {

// com.nuvarotech.mox2.Quarvel2.initApp(String): the start parameters as a JSON object
// text, passed once before the engine starts. A null text counts as empty.
void Java_com_nuvarotech_mox2_Quarvel2_initApp(const char* startParameters);

// com.nuvarotech.ext.ShakeHelper.onAndroidCallback(): the device was shaken.
void Java_com_nuvarotech_ext_ShakeHelper_onAndroidCallback();

// com.nuvarotech.ext.DeviceHelper.RealInvokeC(int, String): an activity event by code
// with an optional text (null counts as empty).
void Java_com_nuvarotech_ext_DeviceHelper_RealInvokeC(int code, const char* text);

// com.nuvarotech.inapp.NuvaroPurchase.onNuvaroStatus(String, String): the maker's payment
// screen ended; status "PAY" with the result "SUCCESS", "CANCEL" or "FAIL".
void Java_com_nuvarotech_inapp_NuvaroPurchase_onNuvaroStatus(const char* status, const char* result);

// com.nuvarotech.inapp.GooglePurchase.onGooglePayStatus(String, String): the Google store
// reports billing support ("PURCHASE_ENABLED", "PURCHASE_DISABLED", "PURCHASE_SUB_ENABLED",
// "PURCHASE_SUB_DISABLED"), a purchase payload ("PRODUCT_HANDLE"), a product's details
// ("sku") or the sign-in's result ("LOGIN"). Null texts count as empty.
void Java_com_nuvarotech_inapp_GooglePurchase_onGooglePayStatus(const char* status, const char* payload);

} // extern "C"
