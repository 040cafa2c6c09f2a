// The sea: the base picture rippled by two drifting layers of light and dark water.
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D normal;
uniform sampler2D texture0;
uniform sampler2D texture1;
uniform float u_time;

void main() {
    vec2 drift = vec2(u_time * 0.01, u_time * 0.006);
    vec2 wobble = vec2(sin(v_texCoord.y * 40.0 + u_time), cos(v_texCoord.x * 40.0 + u_time)) * 0.002;
    vec4 base = texture2D(normal, v_texCoord * 8.0 + wobble);
    vec4 light = texture2D(texture0, v_texCoord * 6.0 + drift);
    vec4 dark = texture2D(texture1, v_texCoord * 5.0 - drift);
    gl_FragColor = vec4(base.rgb + light.rgb * 0.25 - dark.rgb * 0.15, base.a);
}
