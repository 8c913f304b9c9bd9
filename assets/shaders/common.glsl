// Shared by every shader: engine uniforms, vertex inputs and the finishing steps of the
// world shaders (highlight, fog, colour grading).
precision highp float;
precision highp int;

uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;    // towards the light
uniform vec3 u_LightColor;  // colour times intensity; black without a light
uniform vec3 u_Ambient;
uniform int u_FogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;   // start, end, density
uniform float u_Time;
uniform vec2 u_ScreenSize;

#ifdef SKRIVO_VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_Uv0;
layout(location = 4) in vec4 a_Uv1;
layout(location = 5) in vec4 a_Uv2;
layout(location = 6) in vec4 a_Uv3;
#endif

#ifdef SKRIVO_FRAGMENT
uniform vec4 _ShineColor;
uniform float _ShineSpeed;
uniform float _ShineStrength;
uniform vec4 _FogTopColor;
uniform vec4 _FogBottomColor;
uniform float _FogStart;
uniform float _FogLength;
uniform sampler2D _ColorGrade_LUT;
uniform float _LutIntensity;
uniform int _LutColors;

float Luminance(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec3 Fog(vec3 color, float distance) {
#ifdef SCREENSPACE_FOG
    float amount = clamp((distance - _FogStart) / max(_FogLength, 0.001), 0.0, 1.0);
    vec4 tint = mix(_FogBottomColor, _FogTopColor, clamp(gl_FragCoord.y / u_ScreenSize.y, 0.0, 1.0));
    color = mix(color, tint.rgb, amount * tint.a);
#endif
    if (u_FogMode == 0) return color;
    float f;
    if (u_FogMode == 1) {
        f = clamp((u_FogParams.y - distance) / max(u_FogParams.y - u_FogParams.x, 0.001), 0.0, 1.0);
    } else if (u_FogMode == 2) {
        f = exp(-u_FogParams.z * distance);
    } else {
        float d = u_FogParams.z * distance;
        f = exp(-d * d);
    }
    return mix(u_FogColor, color, f);
}

vec3 Grade(vec3 color) {
#ifdef LUT
    // A strip of n slices of n x n texels, one slice per blue step.
    float n = float(max(_LutColors, 2));
    vec3 c = clamp(color, 0.0, 1.0) * (n - 1.0);
    float slice = floor(c.b);
    float next = min(slice + 1.0, n - 1.0);
    vec2 texel = vec2(1.0 / (n * n), 1.0 / n);
    vec2 inSlice = vec2(c.r + 0.5, c.g + 0.5) * texel;
    vec3 a = texture(_ColorGrade_LUT, inSlice + vec2(slice * n * texel.x, 0.0)).rgb;
    vec3 b = texture(_ColorGrade_LUT, inSlice + vec2(next * n * texel.x, 0.0)).rgb;
    vec3 graded = mix(a, b, c.b - slice);
    color = mix(color, graded, _LutIntensity);
#endif
    return color;
}

vec4 Finish(vec4 color, vec3 worldPos) {
#ifdef SHINE
    float pulse = 0.5 + 0.5 * sin(u_Time * _ShineSpeed);
    color.rgb = mix(color.rgb, _ShineColor.rgb, pulse * _ShineStrength * _ShineColor.a);
#endif
    color.rgb = Fog(color.rgb, distance(worldPos, u_CameraPos));
    color.rgb = Grade(color.rgb);
    return color;
}
#endif
